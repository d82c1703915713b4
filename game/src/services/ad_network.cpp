/*
 * Writes each call down as text and lets a test play the network: raise hands an event to the
 * listeners that init filed under the same provider, in the order they were added.
 */
#include "services/ad_network.hpp"

#include <utility>

namespace vostrel::dorvex {

void RecordingAdNetwork::init(std::string_view provider, const Secret& id, AdListener listener) {
  calls.push_back("init " + std::string(provider));
  // A repeated init replaces the id but adds to the listeners.
  ids.insert_or_assign(std::string(provider), id);
  listeners_[std::string(provider)].push_back(std::move(listener));
}

void RecordingAdNetwork::setCurrentProvider(std::string_view provider) {
  calls.push_back("current " + std::string(provider));
}

void RecordingAdNetwork::show(AdType type, const AdShowOptions& options) {
  calls.push_back("show " + std::string(adTypeName(type)));
  // Pushed once per "show" line, so the nth entry here belongs to the nth such line in calls.
  shown.push_back(options);
}

void RecordingAdNetwork::raise(std::string_view provider, std::string_view type, bool isError) {
  const auto found = listeners_.find(provider);
  if (found == listeners_.end()) return;
  const AdEvent event{isError, std::string(type), std::string(provider)};
  // A copy: a listener may initialise the network again.
  const std::vector<AdListener> listeners = found->second;
  for (const AdListener& listener : listeners) {
    // An empty listener is skipped, since calling it would throw.
    if (listener) listener(event);
  }
}

}  // namespace vostrel::dorvex
