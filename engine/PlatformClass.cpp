/*
 * Maps class names to shared, read-only method tables for the whole process. Find gives out a
 * handle that shares the table, and CallStatic looks the method up in it. Registration must come
 * before Find, because a handle that found nothing stays empty.
 */
#include "engine/PlatformClass.h"

#include <utility>

#include "engine/Log.h"

namespace engine {
namespace {
using Registry = std::map<std::string, std::shared_ptr<const PlatformClass::Methods>, std::less<>>;

// Built on first use, so a class can be registered even during static initialisation.
Registry& Classes() {
    static Registry classes;
    return classes;
}
} // namespace

PlatformClass::PlatformClass(std::string name, std::shared_ptr<const Methods> methods)
    : name_(std::move(name)), methods_(std::move(methods)) {}

void PlatformClass::Register(const std::string& name, Methods methods) {
    // A new table replaces the old one instead of changing it, which leaves handles already given
    // out with the methods they found.
    Classes()[name] = std::make_shared<const Methods>(std::move(methods));
}

void PlatformClass::Unregister(std::string_view name) {
    if (const auto found = Classes().find(name); found != Classes().end()) Classes().erase(found);
}

PlatformClass PlatformClass::Find(std::string_view name) {
    const auto found = Classes().find(name);
    if (found == Classes().end()) {
        Log::Write("platform class " + std::string(name) + ": not found; calls to it do nothing");
        return PlatformClass(std::string(name), nullptr);
    }
    return PlatformClass(found->first, found->second);
}

bool PlatformClass::CallStatic(std::string_view method, const Args& args) const {
    const std::string what = "platform class " + (name_.empty() ? std::string("(none)") : name_);
    if (!methods_) {
        Log::Write(what + ": not there, " + std::string(method) + " not called");
        return false;
    }
    const auto found = methods_->find(method);
    // An entry can hold an empty function, and calling that would throw, so it counts as missing.
    if (found == methods_->end() || !found->second) {
        Log::Write(what + ": no static method " + std::string(method) + ", not called");
        return false;
    }
    found->second(args);
    return true;
}

} // namespace engine
