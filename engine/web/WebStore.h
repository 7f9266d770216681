#pragma once
// The player's data folder in a browser. A page's files live in memory, so the folder is mounted on
// the browser's persistent storage (IndexedDB): loaded once before the game opens its store, saved
// after every change of the store's file and when the page goes out of sight, so coins, lamps and
// statistics survive a reload or a closed tab.
//
// The browser saves the folder's files whole, in one transaction, between two of the game's
// frames: what it keeps is always the store as it was after some frame, never half a write.
#include <string>

namespace engine {

class WebStore {
  public:
    // Mounts the folder (made if missing) and starts loading what the browser kept of it.
    explicit WebStore(std::string folder);
    WebStore(const WebStore&) = delete;
    WebStore& operator=(const WebStore&) = delete;

    // Loading (or loading again) is over: the folder holds what was kept, or the browser keeps
    // nothing for this page and it starts empty.
    bool loaded() const;
    // False when the browser keeps nothing for this page (no IndexedDB, a private window that
    // refuses it): the game then plays without saving between visits.
    bool kept() const;

    // After a frame: saves the folder if the file (a path inside it) changed since the last look.
    void SaveIfChanged(const std::string& file);
    // Saves the folder now. One save runs at a time; a request meanwhile runs once it is done.
    void Save();
    // Loads the folder again from the browser's storage, after the save under way if there is one:
    // another tab of the game may have saved its own since. loaded() is false until it is in, and
    // nothing is saved meanwhile.
    void Reload();

  private:
    std::string folder_;
};

} // namespace engine
