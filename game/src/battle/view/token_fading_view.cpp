/*
 * Gives each token of the layer one fade object, made on first request and kept in a map under the
 * token's address. The list and the single lookup both go through the accessor that fills this map
 * and drops dead entries, while the faded query only reads it. The fade object writes the look
 * straight to the token.
 */
#include "battle/view/token_fading_view.hpp"

#include "battle/view/unit_token.hpp"

namespace vostrel::battle {

void LayerTokenFade::setFadeLook(double alpha, bool faded, bool touchable) {
  platform::DisplayObject* token = token_.get();
  if (!token) return;
  token->alpha = alpha;
  faded_ = faded;
  if (auto* unit = dynamic_cast<UnitToken*>(token)) {
    if (TouchArea* area = unit->touchArea()) area->isHitTestable = touchable;
  }
}

LayerTokenFade& TokenLayerFading::entry(platform::DisplayObject& token) const {
  // Dead tokens go before the lookup, since a new token at a reused address would otherwise take
  // over the old one's faded mark.
  for (auto it = fades_.begin(); it != fades_.end();) {
    it = it->second.first ? std::next(it) : fades_.erase(it);
  }
  auto& slot = fades_[&token];
  if (!slot.second) slot = {platform::Ref<platform::DisplayObject>(&token),
                            std::make_unique<LayerTokenFade>(token)};
  return *slot.second;
}

std::vector<FadingToken*> TokenLayerFading::fadingTokens() const {
  std::vector<FadingToken*> tokens;
  platform::Group* layer = layer_.get();
  if (!layer) return tokens;
  for (std::size_t k = 1; k < layer->numChildren(); ++k) tokens.push_back(&entry(layer->child(k)));
  return tokens;
}

FadingToken* TokenLayerFading::fadeOf(const platform::DisplayObject& token) const {
  platform::Group* layer = layer_.get();
  if (!layer || token.parent() != layer || layer->numChildren() == 0 ||
      &layer->child(0) == &token) {
    return nullptr;
  }
  return &entry(const_cast<platform::DisplayObject&>(token));
}

// A token that was never looked up has no entry and counts as not faded.
bool TokenLayerFading::isFaded(const platform::DisplayObject& token) const {
  const auto found = fades_.find(&token);
  return found != fades_.end() && found->second.first && found->second.second->faded();
}

}  // namespace vostrel::battle
