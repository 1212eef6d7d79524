#pragma once

namespace verandel::AccessibleStates {

// Qt Quick 6.4 reports every control as enabled on the accessibility bus, even
// one that is disabled on screen, so a screen reader offers a button that does
// nothing; it leaves out a combo box's label and value, and a table's rows,
// columns and headers. Installs an interface factory, consulted before Qt
// Quick's own, under which the window's items report these (QuickControl).
// Call once, after the QGuiApplication exists and before the window is loaded.
void install();

} // namespace verandel::AccessibleStates
