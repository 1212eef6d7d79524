#pragma once

namespace verandel::AccessibleStates {

// Qt Quick 6.4 reports every control as enabled on the accessibility bus, even
// one that is disabled on screen, so a screen reader offers a button that does
// nothing. Installs an interface factory, consulted before Qt Quick's own, under
// which the window's controls report that state truthfully. Call once, after
// the QGuiApplication exists and before the window is loaded.
void install();

} // namespace verandel::AccessibleStates
