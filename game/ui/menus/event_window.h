#pragma once
// The event window: an event of the daily check shown in the message box.

// Shows event `id` in the message box with the figures of this moment. Opens
// nothing for an id that is not a defined row, or for a request already answered
// (its pending notice is dropped then).
void open_event(int id);
// Readies the message box for event `id`: music paused, menu and tools closed,
// nothing selected, the box to be laid out; the event year becomes this year.
void open_event_window(int id);
