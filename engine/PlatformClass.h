#pragma once
// Classes on the platform's side of the game, known by their fully qualified names, with static
// methods that take a list of strings: how the game reaches a plug-in of the phone's platform (the
// share sheet) without knowing how the platform calls it. The platform registers its classes at
// start-up; the game finds one by name and calls it.
//
//   PlatformClass share = PlatformClass::Find("com.lampfall.share.SharePlugin");
//   share.CallStatic("share", {"Lampfall", "", "Every block is a lamp"});
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class PlatformClass {
  public:
    using Args = std::vector<std::string>;
    using StaticMethod = std::function<void(const Args& args)>;
    using Methods = std::map<std::string, StaticMethod, std::less<>>;

    // The platform's side: makes the class known under its name, in place of one of the same name.
    static void Register(const std::string& name, Methods methods);
    static void Unregister(std::string_view name);
    // The class of that name; a handle to none, with a log line, when the platform has no such class.
    static PlatformClass Find(std::string_view name);

    PlatformClass() = default; // none
    explicit operator bool() const { return methods_ != nullptr; }
    const std::string& name() const { return name_; }

    // Calls the static method; false, with a log line and nothing else done, when there is no class
    // or the class has no such method. A handle keeps the class it found, even if it is replaced.
    bool CallStatic(std::string_view method, const Args& args) const;

  private:
    PlatformClass(std::string name, std::shared_ptr<const Methods> methods);

    std::string name_;
    std::shared_ptr<const Methods> methods_;
};

} // namespace engine
