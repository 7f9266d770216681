#pragma once
#include <memory>
#include <utility>

namespace lampfall {

// An advert object of the SDK held by a component. A copy of the component starts with none:
// an advert answers the one controller whose handlers it carries, never a copy of it.
template <class T> class AdSlot {
  public:
    AdSlot() = default;
    AdSlot(const AdSlot&) {}
    AdSlot& operator=(const AdSlot&) { return *this; }

    T* get() const { return ad_.get(); }
    T* operator->() const { return ad_.get(); }
    explicit operator bool() const { return ad_ != nullptr; }

    T& Replace(std::unique_ptr<T> ad) {
        ad_ = std::move(ad);
        return *ad_;
    }
    void Drop() { ad_.reset(); }

  private:
    std::unique_ptr<T> ad_;
};

} // namespace lampfall
