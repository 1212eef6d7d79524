#pragma once

// Waiting for the window's state to finish its work, as the tests of the
// window and of the command line beside it do.

#include "VerandelView.hpp"
#include "WorkRunner.hpp"

#include <QtTest>

namespace verandel::test {

// Whether the runner's work has ended within `timeout` milliseconds.
inline bool waitIdle(const WorkRunner& runner, int timeout = 60000)
{
    return QTest::qWaitFor([&] { return !runner.busy(); }, timeout);
}

// Whether the view's work has ended within `timeout` milliseconds.
inline bool waitIdle(const VerandelView& view, int timeout = 60000)
{
    return QTest::qWaitFor([&] { return !view.busy(); }, timeout);
}

} // namespace verandel::test
