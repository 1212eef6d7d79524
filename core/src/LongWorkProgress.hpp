#pragma once

// How an apply or a restore tells its WorkControl, when it has one.

#include <verandel/LongWork.hpp>

#include <cstddef>

namespace verandel {

class ProgressTeller {
public:
    ProgressTeller(WorkControl* control, std::size_t total) : control_(control), total_(total)
    {
        if (control_ && control_->progress)
            control_->progress(0, total_);
    }

    bool stopRequested() const { return control_ && control_->stopRequested(); }

    // After each entry; told only every so often, so that a large run pays
    // next to nothing for it.
    void reached(std::size_t done)
    {
        done_ = done;
        if (control_ && control_->progress && control_->every > 0 && done % control_->every == 0) {
            told_ = done;
            control_->progress(done, total_);
        }
    }

    void finished()
    {
        if (control_ && control_->progress && told_ != done_)
            control_->progress(done_, total_);
    }

private:
    WorkControl* control_;
    std::size_t total_;
    std::size_t done_ = 0;
    std::size_t told_ = 0;
};

} // namespace verandel
