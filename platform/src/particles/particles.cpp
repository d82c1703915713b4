/*
 * Keeps a particle system's types, emitters and force fields, and moves the emitters on at each
 * update. Emitters are added to a display group, while the list here holds Refs that can turn
 * empty when an emitter goes; counting and updating therefore purge the list first. One random
 * engine, owned or lent, serves every update, so its sequence runs on from one to the next.
 */
#include "platform/particles/particles.hpp"

#include <algorithm>

#include "platform/log.hpp"
#include "particles/particle_random.hpp"
#include "particles/particle_world.hpp"

namespace platform {

Particles::Particles(std::uint32_t seed) : ownEngine_(seed), engine_(&ownEngine_) {}

// The engine is borrowed: it must outlive the system, and draws made elsewhere from it shift the
// particles' sequence.
Particles::Particles(std::mt19937& random) : engine_(&random) {}

Particles::~Particles() {
  // Ends first, so that a frame listener from updateEachFrame finds its watch dead and leaves this
  // object alone.
  lifetime_.end();
  clear();
}

// Redefining a name assigns into the existing object, so references and shared pointers handed out
// earlier stay good and show the new settings.
ParticleType& Particles::defineType(const std::string& name, ParticleType type) {
  auto it = types_.find(name);
  if (it == types_.end()) {
    it = types_.emplace(name, std::make_shared<ParticleType>(std::move(type))).first;
  } else {
    *it->second = std::move(type);
  }
  return *it->second;
}

ParticleType* Particles::findType(std::string_view name) {
  const auto it = types_.find(name);
  return it == types_.end() ? nullptr : it->second.get();
}

Emitter& Particles::createEmitter(Group& parent, const std::string& name, EmitterOptions options) {
  // Must come before the new emitter is listed, or it would be removed itself. Names are unique
  // except the empty one, which any number of emitters may share and findEmitter does not look up.
  if (!name.empty()) remove(name);
  Emitter& emitter = parent.add<Emitter>(Emitter::Key{}, options);
  emitter.name = name;
  emitters_.push_back(NamedEmitter{name, Ref<Emitter>(emitter)});
  return emitter;
}

Emitter* Particles::findEmitter(std::string_view name) {
  if (name.empty()) return nullptr;
  for (const NamedEmitter& entry : emitters_) {
    if (entry.name == name) {
      if (Emitter* emitter = entry.emitter.get()) return emitter;
    }
  }
  return nullptr;
}

bool Particles::attach(std::string_view emitterName, std::string_view typeName, Emission emission) {
  Emitter* emitter = findEmitter(emitterName);
  if (!emitter) {
    print("WARN", "no particle emitter", emitterName);
    return false;
  }
  return attach(*emitter, typeName, emission);
}

bool Particles::attach(Emitter& emitter, std::string_view typeName, Emission emission) {
  const auto it = types_.find(typeName);
  if (it == types_.end()) {
    print("WARN", "no particle type", typeName);
    return false;
  }
  emitter.attach(it->second, emission);
  return true;
}

void Particles::start(std::string_view emitterName) {
  if (Emitter* emitter = findEmitter(emitterName)) emitter->start();
}

void Particles::stop(std::string_view emitterName) {
  if (Emitter* emitter = findEmitter(emitterName)) emitter->stop();
}

void Particles::remove(std::string_view emitterName) {
  if (Emitter* emitter = findEmitter(emitterName)) emitter->removeSelf();
  forgetRemoved();
}

// Fields go with the emitters, but the types stay defined.
void Particles::clear() {
  for (const NamedEmitter& entry : emitters_) {
    if (Emitter* emitter = entry.emitter.get()) emitter->removeSelf();
  }
  emitters_.clear();
  fields_.clear();
}

std::size_t Particles::emitterCount() {
  forgetRemoved();
  return emitters_.size();
}

std::size_t Particles::liveParticles() {
  forgetRemoved();
  std::size_t n = 0;
  // The Refs are followed unchecked here, which relies on the purge above.
  for (const NamedEmitter& entry : emitters_) n += entry.emitter->liveParticles();
  return n;
}

void Particles::setField(const std::string& name, ForceField field) {
  for (NamedField& entry : fields_) {
    if (entry.name == name) {
      entry.field = field;
      return;
    }
  }
  // Only a new name gets here; a known one has its field replaced in place.
  fields_.push_back(NamedField{name, field});
}

void Particles::removeField(std::string_view name) {
  std::erase_if(fields_, [&](const NamedField& entry) { return entry.name == name; });
}

void Particles::update(double deltaMs) {
  forgetRemoved();
  std::vector<ForceField> fields;
  fields.reserve(fields_.size());
  for (const NamedField& entry : fields_) fields.push_back(entry.field);
  ParticleRandom random(*engine_);
  // The world refers to the locals above, so it is good only during this call. The fields are a
  // copy: a change to fields_ while emitters advance shows from the next update on.
  ParticleWorld world{random, screen_, fields};
  for (const NamedEmitter& entry : emitters_) {
    if (Emitter* emitter = entry.emitter.get()) emitter->advance(deltaMs, world);
  }
}

ListenerId Particles::updateEachFrame(Events& events, Watch owner) {
  const Watch self = lifetime_.watch();
  // Without an owner the listener is tied to this system. With one, the owner may outlive the
  // system, which is why the callback also checks self.
  if (owner.empty()) owner = self;
  return events.frame.add(
      [this, self](const FrameEvent& frame) {
        if (self.alive()) update(frame.deltaMs);
      },
      std::move(owner));
}

void Particles::forgetRemoved() {
  std::erase_if(emitters_, [](const NamedEmitter& entry) { return !entry.emitter; });
}

}  // namespace platform
