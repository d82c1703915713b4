#pragma once
// How the app's sound shares the device with other apps. Phones have such a setting (ambient:
// mix with whatever else plays, and go quiet with the silent switch); the desktop does not.

namespace platform {

enum class AudioMixMode { Ambient, SoloAmbient, Playback };

// Returns whether the platform offers the setting. On the desktop: false, and nothing changes.
bool setAudioMixMode(AudioMixMode mode);

}  // namespace platform
