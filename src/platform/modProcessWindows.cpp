// Windows of other processes, through the window manager's client list on X11. Elsewhere
// (Wayland, offscreen) no window is found, which callers treat as "no window yet".
#include "platform/modProcessWindows.h"

#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>

#include <QGuiApplication>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace zd {

namespace {

// Null when there is no QGuiApplication or the platform is not X11; every lookup below then finds
// nothing.
xcb_connection_t* Connection() {
  if (!qGuiApp) return nullptr;
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  return x11 ? x11->connection() : nullptr;
}

xcb_window_t Root(xcb_connection_t* connection) {
  const xcb_setup_t* setup = xcb_get_setup(connection);
  xcb_screen_iterator_t screens = xcb_setup_roots_iterator(setup);
  // The root window of the first screen in the connection setup; XCB_WINDOW_NONE when the setup
  // lists no screen.
  return screens.rem ? screens.data->root : static_cast<xcb_window_t>(XCB_WINDOW_NONE);
}

xcb_atom_t Atom(xcb_connection_t* connection, const char* name) {
  // only_if_exists is 0, so the server creates the atom if it does not know it yet. The reply is
  // allocated by xcb and freed with std::free.
  auto cookie = xcb_intern_atom(connection, 0, static_cast<uint16_t>(std::strlen(name)), name);
  std::unique_ptr<xcb_intern_atom_reply_t, decltype(&std::free)> reply(
      xcb_intern_atom_reply(connection, cookie, nullptr), &std::free);
  return reply ? reply->atom : static_cast<xcb_atom_t>(XCB_ATOM_NONE);
}

std::vector<uint32_t> Property(xcb_connection_t* connection, xcb_window_t window,
                               xcb_atom_t property, xcb_atom_t type) {
  // The length is counted in 32-bit units, so this reads up to 65536 values from offset 0.
  auto cookie = xcb_get_property(connection, 0, window, property, type, 0, 65536);
  std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
      xcb_get_property_reply(connection, cookie, nullptr), &std::free);
  std::vector<uint32_t> values;
  if (!reply || reply->format != 32) return values;
  const auto* data = static_cast<const uint32_t*>(xcb_get_property_value(reply.get()));
  // The value length is in bytes, hence the division: 12 bytes give three 32-bit values.
  values.assign(data, data + xcb_get_property_value_length(reply.get()) / 4);
  return values;
}

bool HasTitle(xcb_connection_t* connection, xcb_window_t window) {
  // A window counts as titled if either the EWMH name or the older WM_NAME has a non-empty value.
  for (xcb_atom_t property :
       {Atom(connection, "_NET_WM_NAME"), static_cast<xcb_atom_t>(XCB_ATOM_WM_NAME)}) {
    auto cookie =
        xcb_get_property(connection, 0, window, property, XCB_GET_PROPERTY_TYPE_ANY, 0, 1);
    std::unique_ptr<xcb_get_property_reply_t, decltype(&std::free)> reply(
        xcb_get_property_reply(connection, cookie, nullptr), &std::free);
    if (reply && xcb_get_property_value_length(reply.get()) > 0) return true;
  }
  return false;
}

// The process's top-level windows in the window manager's order.
std::vector<xcb_window_t> WindowsOf(int64_t processId) {
  std::vector<xcb_window_t> found;
  xcb_connection_t* connection = Connection();
  if (!connection || processId <= 0) return found;
  const xcb_atom_t pidAtom = Atom(connection, "_NET_WM_PID");
  // Each managed window's first _NET_WM_PID value is compared with the process id; windows without
  // that property never match.
  for (uint32_t window : Property(connection, Root(connection),
                                  Atom(connection, "_NET_CLIENT_LIST"), XCB_ATOM_WINDOW)) {
    std::vector<uint32_t> pid = Property(connection, window, pidAtom, XCB_ATOM_CARDINAL);
    if (!pid.empty() && static_cast<int64_t>(pid[0]) == processId) found.push_back(window);
  }
  return found;
}

}  // namespace

uint64_t FindProcessWindow(int64_t processId) {
  std::vector<xcb_window_t> windows = WindowsOf(processId);
  return windows.empty() ? 0 : windows.front();
}

uint64_t FindLaunchedWindow(int64_t processId) {
  xcb_connection_t* connection = Connection();
  for (xcb_window_t window : WindowsOf(processId))
    if (HasTitle(connection, window)) return window;
  // With no titled window, the client list is read again through FindProcessWindow.
  return FindProcessWindow(processId);
}

bool BringWindowToFront(uint64_t window) {
  xcb_connection_t* connection = Connection();
  if (!connection || window == 0) return false;
  const xcb_window_t root = Root(connection);
  const xcb_atom_t active = Atom(connection, "_NET_ACTIVE_WINDOW");
  std::vector<uint32_t> current = Property(connection, root, active, XCB_ATOM_WINDOW);
  // A window that is already active returns true without any request being sent.
  if (!current.empty() && current[0] == window) return true;
  // Maps the window in case it is unmapped, since activation is sent only as a request.
  xcb_map_window(connection, static_cast<xcb_window_t>(window));
  xcb_client_message_event_t message{};
  message.response_type = XCB_CLIENT_MESSAGE;
  message.format = 32;
  message.window = static_cast<xcb_window_t>(window);
  message.type = active;
  message.data.data32[0] = 2;  // a request from a pager-like program: honoured at once
  message.data.data32[1] = XCB_CURRENT_TIME;
  // EWMH activation requests go to the root window with the substructure masks, so that the window
  // manager receives them.
  xcb_send_event(connection, 0, root,
                 XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                 reinterpret_cast<const char*>(&message));
  xcb_flush(connection);
  // The check runs right after the flush without waiting, so false can also mean the manager has
  // not acted yet.
  current = Property(connection, root, active, XCB_ATOM_WINDOW);
  return !current.empty() && current[0] == window;
}

}  // namespace zd
