/*
 * Builds GDK delete and key events as the display would send them, marked as sent, and hands each
 * to gtk_main_do_event, so GTK's own handlers decide what the wx window sees.
 */
#include "tests/ui_gui/display_events.h"

#include <gtest/gtest.h>
#include <gtk/gtk.h>

namespace ostrel::testing {
namespace {

GdkWindow* DisplayWindowOf(wxTopLevelWindow& window) {
  GdkWindow* gdkWindow = gtk_widget_get_window(window.GetHandle());
  EXPECT_NE(gdkWindow, nullptr) << "the window is not realized";
  return gdkWindow;
}

}  // namespace

void PressCloseBox(wxTopLevelWindow& window) {
  GdkEvent* event = gdk_event_new(GDK_DELETE);
  // gdk_event_free drops a reference to the event's window, so one is taken here to keep the
  // window alive.
  event->any.window = GDK_WINDOW(g_object_ref(DisplayWindowOf(window)));
  event->any.send_event = TRUE;
  gtk_main_do_event(event);
  gdk_event_free(event);
}

void TypeKey(wxTopLevelWindow& window, guint keyval) {
  GdkWindow* gdkWindow = DisplayWindowOf(window);
  GdkDisplay* display = gdk_window_get_display(gdkWindow);
  GdkKeymapKey* keys = nullptr;
  gint count = 0;
  gdk_keymap_get_entries_for_keyval(gdk_keymap_get_for_display(display), keyval,
                                    &keys, &count);
  for (const GdkEventType type : {GDK_KEY_PRESS, GDK_KEY_RELEASE}) {
    GdkEvent* event = gdk_event_new(type);
    event->key.window = GDK_WINDOW(g_object_ref(gdkWindow));
    event->key.send_event = TRUE;
    event->key.time = GDK_CURRENT_TIME;
    event->key.keyval = keyval;
    // The first keymap entry's keycode, or 0 when no key produces the keyval.
    event->key.hardware_keycode = count > 0 ? keys[0].keycode : 0;
    gdk_event_set_device(
        event, gdk_seat_get_keyboard(gdk_display_get_default_seat(display)));
    gtk_main_do_event(event);
    gdk_event_free(event);
  }
  g_free(keys);
}

}  // namespace ostrel::testing
