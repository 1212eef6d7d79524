pragma Singleton
import QtQml

// Assistive technologies press and toggle controls through here, never straight
// into the action: a control that is disabled on screen does nothing, as it
// would under the pointer.
QtObject {
    function run(control, action) {
        if (control.enabled)
            action()
    }
}
