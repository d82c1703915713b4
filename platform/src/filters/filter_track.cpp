#include "platform/filters/filter_track.hpp"

#include <memory>
#include <utility>

namespace platform {

ValueTrack filterTrack(std::function<Filter*()> locate, std::string parameter, double target) {
  // Shared by the two accessors; the name is checked once, not logged at every frame.
  struct Lookup {
    std::function<Filter*()> locate;
    std::string name;
    Filter* find() const {
      Filter* filter = locate ? locate() : nullptr;
      return filter && filter->has(name) ? filter : nullptr;
    }
  };
  auto lookup = std::make_shared<Lookup>(Lookup{std::move(locate), std::move(parameter)});
  return ValueTrack{
      [lookup] {
        const Filter* filter = lookup->find();
        return filter ? filter->at(lookup->name) : 0.0;
      },
      [lookup](double value) {
        if (Filter* filter = lookup->find()) filter->set(lookup->name, value);
      },
      target};
}

}  // namespace platform
