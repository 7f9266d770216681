/*
 * Mounts a folder of the in-memory file system on IDBFS and copies it with FS.syncfs, where true
 * brings the browser's copy in and false writes the folder out. The constructor runs first, as it
 * leaves on Module the state that the other methods read. Copies end in later callbacks, so
 * callers poll loaded(), and flags hold a save and a reload apart.
 */
#include "engine/web/WebStore.h"

#include <emscripten.h>

namespace engine {
namespace {

// The state lives on the page (Module.lampfallStore), where the browser's callbacks reach it.
// clang-format off
EM_JS(void, MountStore, (const char* folderText), {
    let folder = UTF8ToString(folderText);
    while (folder.length > 1 && folder.endsWith("/")) folder = folder.slice(0, -1);
    const store = Module["lampfallStore"] = {loaded: false, kept: true, saving: false, again: false, seen: "",
                                             reloading: false, populating: false, reloadAfterSave: false};
    try {
        FS.mkdirTree(folder);
        // The mount needs an existing directory and loads nothing itself; the first syncfs below
        // does that.
        FS.mount(IDBFS, {}, folder);
    } catch (e) {
        store.kept = false;
        store.loaded = true;
        return;
    }
    // Never while the browser's copy comes in: the folder is then half of it.
    store.save = function() {
        if (!store.kept || !store.loaded || store.populating) return;
        if (store.saving) {
            // A flag, not a count: three requests during one save lead to a single further save.
            store.again = true;
            return;
        }
        store.saving = true;
        FS.syncfs(false, function(error) {
            store.saving = false;
            if (error) err("store: the browser did not save the player's data (" + error + ")");
            // The repeated save goes before a waiting reload, which would otherwise replace
            // changes not yet written out.
            if (store.again) {
                store.again = false;
                store.save();
            } else if (store.reloadAfterSave) {
                store.reloadAfterSave = false;
                store.populate();
            }
        });
    };
    store.populate = function() {
        store.populating = true;
        FS.syncfs(true, function(error) {
            if (error) err("store: the browser did not give back the player's data (" + error + ")");
            store.populating = false;
            store.reloading = false;
        });
    };
    // A save under way goes first: it holds this tab's last changes.
    store.reload = function() {
        if (!store.kept) return;
        // Set even when the load has to wait for a save, so loaded() is false from this call on.
        store.reloading = true;
        if (store.saving) store.reloadAfterSave = true;
        else store.populate();
    };
    FS.syncfs(true, function(error) {
        // A failed first load turns saving off for good, so the folder never overwrites what the
        // browser may still hold.
        if (error) store.kept = false;
        store.loaded = true;
    });
});

EM_JS(int, StoreLoaded, (), {
    const store = Module["lampfallStore"];
    return store.loaded && !store.reloading ? 1 : 0;
});
EM_JS(int, StoreKept, (), { return Module["lampfallStore"].kept ? 1 : 0; });
EM_JS(void, SaveStore, (), { Module["lampfallStore"].save(); });
EM_JS(void, ReloadStore, (), { Module["lampfallStore"].reload(); });

// The file's time (to the millisecond, as the browser's storage compares it) and size.
EM_JS(int, StoreFileChanged, (const char* fileText), {
    const store = Module["lampfallStore"];
    let look = "";
    try {
        const stat = FS.stat(UTF8ToString(fileText));
        look = stat.mtime.getTime() + ":" + stat.size;
    } catch (e) {
        // A missing file has a look too, so its removal counts as a change. As seen starts empty,
        // the first look always reports one.
        look = "absent";
    }
    if (look === store.seen) return 0;
    store.seen = look;
    return 1;
});
// clang-format on

} // namespace

WebStore::WebStore(std::string folder) : folder_(std::move(folder)) {
    MountStore(folder_.c_str());
}

bool WebStore::loaded() const {
    return StoreLoaded() != 0;
}

bool WebStore::kept() const {
    return StoreKept() != 0;
}

void WebStore::SaveIfChanged(const std::string& file) {
    if (StoreFileChanged(file.c_str())) Save();
}

void WebStore::Save() {
    SaveStore();
}

void WebStore::Reload() {
    ReloadStore();
}

} // namespace engine
