/*
 * Asks GIO which applications open a MIME type and starts one of them on a file. ForType gathers
 * candidates through Add, the default first, and the id it lists is what Launch uses to look the
 * application up again. Owned GIO objects sit in unique_ptrs that drop their reference through
 * Unref.
 */
#include "toolkit/DesktopApps.h"

#include <gio/gdesktopappinfo.h>
#include <gio/gio.h>

#include <memory>

namespace tarvil::desktopapps {

namespace {

struct Unref {
  void operator()(gpointer p) const { g_object_unref(p); }
};
using AppInfo = std::unique_ptr<GAppInfo, Unref>;

void Add(std::vector<App>& apps, GAppInfo* info) {
  if (info == nullptr || !g_app_info_should_show(info)) return;
  const char* id = g_app_info_get_id(info);
  const char* name = g_app_info_get_display_name(info);
  if (id == nullptr || name == nullptr) return;
  // The default application normally turns up again in the full list; skipping known ids keeps it
  // once, in first place.
  for (const App& a : apps)
    if (a.id == id) return;
  apps.push_back({id, name});
}

}  // namespace

std::vector<App> ForType(const std::string& mimeType) {
  std::vector<App> apps;
  char* type = g_content_type_from_mime_type(mimeType.c_str());
  if (type == nullptr) return apps;
  AppInfo defaultApp(g_app_info_get_default_for_type(type, FALSE));
  Add(apps, defaultApp.get());
  GList* all = g_app_info_get_all_for_type(type);
  for (GList* at = all; at != nullptr; at = at->next) Add(apps, G_APP_INFO(at->data));
  // Releases the list's nodes together with the reference held on each application.
  g_list_free_full(all, g_object_unref);
  g_free(type);
  return apps;
}

bool Launch(const std::string& id, const std::string& path, std::string* error) {
  std::unique_ptr<GDesktopAppInfo, Unref> info(g_desktop_app_info_new(id.c_str()));
  if (!info) {
    *error = "no application " + id;
    return false;
  }
  std::unique_ptr<GFile, Unref> file(g_file_new_for_path(path.c_str()));
  // A single-node list on the stack that borrows file, so it must not be passed to g_list_free.
  GList files{file.get(), nullptr, nullptr};
  GError* failure = nullptr;
  // GIO builds the argument vector from the entry's Exec line; nothing goes through a shell.
  const bool started = g_app_info_launch(G_APP_INFO(info.get()), &files, nullptr, &failure);
  // The caller's error text is touched only on failure, so error must point to a string.
  if (!started && failure != nullptr) *error = failure->message;
  if (failure != nullptr) g_error_free(failure);
  return started;
}

}  // namespace tarvil::desktopapps
