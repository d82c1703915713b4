/*
 * Opens pages outside the game and logs each stage of doing so. The links take three routes: the
 * maker's pages go through the game server's redirect, wiki and web addresses open directly, and
 * the social pages try the network's app before the browser. confirmed puts the question before
 * the redirect and address links, while the banner and the social pages open without it. Openers
 * copy what they need into the callback, because the answer arrives after they have returned.
 */
#include "model/social_links.hpp"

#include <functional>
#include <utility>

#include "core/i18n.hpp"
#include "platform/log.hpp"
#include "platform/net/url.hpp"

namespace vostrel {

namespace {

using platform::Json;
using platform::device::OpenUrlStatus;

constexpr const char* kAsk = "Go to external site?";

// Logs prefix + ":click", asks, then logs ":open" and opens, or logs ":cancel".
void confirmed(const OutsideLinkUses& uses, const std::string& prefix, std::function<void()> open) {
  uses.analytics.logFlow(prefix + ":click");
  // Only a pointer to the analytics is kept, so that object has to live until the dialog is
  // answered. The prefix and the action are owned by the callback.
  uses.ui.confirm(L(kAsk), [analytics = &uses.analytics, prefix, open = std::move(open)](bool ok) {
    if (!ok) {
      analytics->logFlow(prefix + ":cancel");
      return;
    }
    analytics->logFlow(prefix + ":open");
    open();
  });
}

Json redirect(std::string target, const std::optional<std::string>& section) {
  Json params{{"target", std::move(target)}};
  // Without a section the key is left out altogether rather than sent as null.
  if (section) params["section"] = *section;
  return params;
}

void openAddress(const OutsideLinkUses& uses, const std::string& address) {
  const OpenUrlStatus status = uses.urls.openUrl(address);
  // Recorded counts as success beside Opened. Any other status is only logged, with the address
  // redacted, and the player is told nothing.
  if (status != OpenUrlStatus::Opened && status != OpenUrlStatus::Recorded) {
    platform::print("WARN", "Game", "cannot open", platform::device::redactUrl(address),
                    platform::device::openUrlStatusName(status));
  }
}

// Returns true when the caller must stop; the player has then already been shown the note.
bool socialOff(const OutsideLinkUses& uses) {
  if (!uses.info.devOn("devNoSocial")) return false;
  uses.ui.alert(L(kSocialOffNote));
  return true;
}

// The service's own app first; the browser when the system cannot open the app's link.
void openApp(const OutsideLinkUses& uses, const std::string& flow, const std::string& appLink,
             const std::string& webPage) {
  uses.analytics.logFlow(flow + ":click");
  // "open" is logged before the attempt, so a fallback leaves three flows in order: "click",
  // "open", "browser".
  uses.analytics.logFlow(flow + ":open");
  const OpenUrlStatus status = uses.urls.openUrl(appLink);
  if (status == OpenUrlStatus::Opened || status == OpenUrlStatus::Recorded) return;
  uses.analytics.logFlow(flow + ":browser");
  openAddress(uses, webPage);
}

// A missing setting becomes an empty host, so text is asked only for names that has confirms.
std::string settingOrNothing(const Settings& settings, std::string_view name) {
  return settings.has(name) ? settings.text(name) : std::string();
}

}  // namespace

LinkHosts linkHostsOf(const Settings& settings) {
  return {.wiki = settingOrNothing(settings, kWikiHostSetting),
          .facebook = settingOrNothing(settings, kFacebookHostSetting),
          .twitter = settingOrNothing(settings, kTwitterHostSetting)};
}

void openTopBanner(const OutsideLinkUses& uses, std::int64_t now) {
  uses.analytics.logFlow("link:banner:top:click");
  uses.analytics.logFlow("link:banner:top:open");
  // The banner sends the caller's time along with its target.
  uses.client.openURL(uses.client.getRdServer(), Json{{"target", "bannerJump"}, {"time", now}});
}

void openDorvexTop(const OutsideLinkUses& uses, const std::optional<std::string>& section) {
  confirmed(uses, "link:dorvex", [uses, section] {
    uses.client.openURL(uses.client.getRdServer(), redirect("dorvex", section));
  });
}

void openSupport(const OutsideLinkUses& uses, const std::optional<std::string>& section) {
  confirmed(uses, "link:support", [uses, section] {
    uses.client.openURL(uses.client.getRdServer(), redirect("support", section));
  });
}

void openWiki(const OutsideLinkUses& uses, const LinkHosts& hosts, const std::string& search,
              const std::string& tag) {
  // The search term is escaped because it becomes part of the path; a raw "?" or "#" in it would
  // end the path early.
  const std::string address = "https://" + hosts.wiki + "/wiki/" + platform::urlEscape(search);
  confirmed(uses, "link:wiki:" + tag, [uses, address] { openAddress(uses, address); });
}

void openWebSite(const OutsideLinkUses& uses, const std::string& address, const std::string& tag) {
  confirmed(uses, "link:web:" + tag, [uses, address] { openAddress(uses, address); });
}

void openFacebook(const OutsideLinkUses& uses, const LinkHosts& hosts,
                  const std::optional<std::string>& pageId) {
  if (socialOff(uses)) return;
  const std::string id = pageId.value_or(uses.info.social.fbPageId);
  openApp(uses, "link:faceboom:feed", "fb://profile/" + id,
          "https://" + hosts.facebook + "/" + platform::urlEscape(id));
}

void openTwitterUser(const OutsideLinkUses& uses, const LinkHosts& hosts,
                     const std::optional<std::string>& handle) {
  if (socialOff(uses)) return;
  const std::string name = handle.value_or(uses.info.social.twitterId);
  // The name is escaped for both links, as it sits in a query in the first and in a path in the
  // second.
  openApp(uses, "link:twitter:feed",
          "twitter:///user?screen_name=" + platform::urlEscape(name),
          "https://" + hosts.twitter + "/" + platform::urlEscape(name));
}

}  // namespace vostrel
