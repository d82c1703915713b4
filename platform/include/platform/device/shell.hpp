#pragma once
// Small phone facilities around the game that the desktop has no counterpart for: the app
// icon's badge number, the status bar, the audio session's mixing mode, the flag that keeps a
// file out of cloud backups, and the remote debugger of developer builds. On the desktop each
// does nothing but remember what it was told (and log it under DEBUG).
#include <string_view>

#include "platform/files.hpp"

namespace platform::device {

enum class AudioMixMode {
  Ambient,      // mixes with other apps' audio, silenced by the mute switch
  SoloAmbient,  // stops other apps' audio
  Playback,     // plays on with the mute switch on
};

class DeviceShell {
 public:
  virtual ~DeviceShell() = default;
  virtual void setBadge(int number) = 0;
  virtual int badge() const = 0;
  virtual void setStatusBarVisible(bool visible) = 0;
  // Whether the device offers a mixing mode at all (the game sets it only where it does).
  virtual bool hasAudioMixModes() const = 0;
  virtual void setAudioMixMode(AudioMixMode mode) = 0;
  // Keeps a file of a folder out of (or back in) the cloud backup; the file must exist.
  virtual FileStatus setExcludedFromBackup(std::string_view name, Folder folder, bool excluded) = 0;
  // Returns whether a debugger is now listening.
  virtual bool startRemoteDebugger() = 0;
};

class DesktopShell final : public DeviceShell {
 public:
  explicit DesktopShell(const Folders& folders) : folders_(folders) {}

  void setBadge(int number) override;
  int badge() const override { return badge_; }
  void setStatusBarVisible(bool visible) override;
  bool statusBarVisible() const { return statusBar_; }
  bool hasAudioMixModes() const override { return false; }
  void setAudioMixMode(AudioMixMode mode) override;
  FileStatus setExcludedFromBackup(std::string_view name, Folder folder, bool excluded) override;
  bool startRemoteDebugger() override;

 private:
  const Folders& folders_;
  int badge_ = 0;
  bool statusBar_ = true;
};

}  // namespace platform::device
