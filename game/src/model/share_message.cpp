/*
 * Shares a message and link through a network's web page, or tells the player why that cannot
 * happen, and hands the outcome to the caller's callback. shareMessage turns away the cases that
 * cannot share, settles on a service (the one named or the player's pick) and passes it to
 * shareTo. Dialogs answer later, so their callbacks hold copies of the options. Once its dialog is
 * answered, each path ends in finish.
 */
#include "model/share_message.hpp"

#include <memory>
#include <utility>
#include <vector>

#include "core/i18n.hpp"
#include "platform/net/url.hpp"

namespace vostrel {

namespace {

using platform::device::OpenUrlStatus;

constexpr const char* kNotOnSimulator = "not available on simulator";
constexpr const char* kWhichMedia = "Which media?";
constexpr const char* kNotAvailable = "Share Service %(serviceName)s not available";
constexpr const char* kHashtag = "VOstrel";
// The order matters: shareMessage turns a pick into an index here and treats the last entry as the
// refusal, so a new service goes before "cancel".
const std::vector<std::string> kMedia = {"facebook", "twitter", "cancel"};

std::string platformLabel(const BuildInfo& info) {
  if (info.isIOS()) return "ios";
  if (info.isAndroid()) return "android";
  return "win";
}

void finish(const ShareOptions& options, bool sent, const std::string& reason = "") {
  // The callback is optional, and calling an empty std::function would throw.
  if (options.onComplete) options.onComplete(sent, reason);
}

void shareTo(const OutsideLinkUses& uses, const LinkHosts& hosts, const ShareOptions& options,
             const std::string& label, const std::string& service) {
  const std::string flow = "link:share:" + options.tag + ":";
  const std::string link = options.url.value_or(uses.info.urls.top);
  // "share" has no web page, so even on Android it falls through to the alert below. Of the rest,
  // only "twitter" gets the tweet page; another name gets the Facebook one, which takes the link
  // without the message.
  if (uses.info.isAndroid() && service != "share") {
    uses.analytics.logFlow(flow + "os:" + service);
    const std::string address =
        service == "twitter"
            ? platform::withQuery("https://" + hosts.twitter + "/intent/tweet",
                                  {{"text", options.message}, {"url", link}, {"hashtags", kHashtag}})
            : platform::withQuery("https://" + hosts.facebook + "/sharer/sharer.php",
                                  {{"u", link}});
    const OpenUrlStatus status = uses.urls.openUrl(address);
    // "Sent" here means that the page was opened or the opening recorded; whether the player then
    // posted is not known.
    finish(options, status == OpenUrlStatus::Opened || status == OpenUrlStatus::Recorded);
    return;
  }
  // No share sheet on this platform.
  uses.analytics.logFlow(flow + label + ":notavailable:" + service);
  uses.ui.alert(L(kNotAvailable, platform::Json{{"serviceName", service}}),
                [options](bool) { finish(options, false); });
}

}  // namespace

void shareMessage(const OutsideLinkUses& uses, const LinkHosts& hosts, const ShareSelect& select,
                  ShareOptions options) {
  if (uses.info.devOn("devNoSocial")) {
    uses.ui.alert(L(kSocialOffNote), [options](bool) { finish(options, false); });
    return;
  }
  if (uses.info.isSimulator()) {
    uses.ui.alert(L(kNotOnSimulator),
                  [options](bool) { finish(options, false, kNotOnSimulator); });
    return;
  }
  const std::string label = platformLabel(uses.info);
  uses.analytics.logFlow("link:share:" + options.tag + ":" + label + ":click");
  if (options.service) return shareTo(uses, hosts, options, label, *options.service);
  select(kWhichMedia, kMedia, [uses, hosts, options, label](int picked) {
    // Picks count from 1: pick 2 gives index 1, "twitter"; pick 3 gives index 2, the last entry,
    // and cancels. Zero or a negative pick becomes the list's size and cancels as well.
    const std::size_t index = picked > 0 ? static_cast<std::size_t>(picked - 1) : kMedia.size();
    if (index >= kMedia.size() - 1) {
      uses.analytics.logFlow("link:share:" + options.tag + ":" + label + ":cancel");
      finish(options, false);
      return;
    }
    shareTo(uses, hosts, options, label, kMedia[index]);
  });
}

}  // namespace vostrel
