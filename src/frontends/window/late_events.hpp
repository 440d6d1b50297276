#pragma once

namespace window {

// From now on an event sent to a window that is gone by the time the display
// server gets it is no error. SDL wakes its own wait by sending its window an
// event over a second connection; when the window is closed just then, the
// server may take the window's destruction first and refuse the event, and the
// refusal would end a run that closed cleanly with Xlib's report and status 1.
// Call it before the video subsystem comes up: SDL keeps the handler it finds,
// passes it every error, and puts it back before it closes its connections,
// which is where the refusal is read.
void let_late_events_pass();

}  // namespace window
