// The desktop store's file of unfinished transactions, desktop_store.json, as anyone may leave
// it in the documents folder: the whole input is the file.
//
// Opening never fails whatever the file holds; each transaction it keeps is delivered once as
// restored, under its own identifier; a delivered transaction reads back from its record the
// same; once every delivered one is finished nothing is left to deliver, and a restore then
// delivers nothing.
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz_support.hpp"
#include "platform/device/alerts.hpp"
#include "platform/files.hpp"
#include "platform/log.hpp"
#include "services/desktop_store_backend.hpp"

namespace {

using vostrel::dorvex::Transaction;
using vostrel::fuzz::check;

// No purchase is started here, so no alert is ever asked for.
class NoAlerts final : public platform::device::Alerts {
 public:
  platform::device::AlertHandle show(platform::device::AlertRequest,
                                     platform::device::AlertCallback) override {
    check(false, "opening and restoring ask the player nothing");
    return {};
  }
  bool cancel(platform::device::AlertHandle) override { return false; }
  bool isOpen(platform::device::AlertHandle) const override { return false; }
  std::size_t openCount() const override { return 0; }
};

const vostrel::fuzz::ScratchFolder& scratch() {
  static const vostrel::fuzz::ScratchFolder folder("desktop-store");
  return folder;
}

bool sameTransaction(const Transaction& a, const Transaction& b) {
  return a.state == b.state && a.productIdentifier == b.productIdentifier &&
         a.receipt == b.receipt && a.signature == b.signature && a.identifier == b.identifier &&
         a.date == b.date && a.errorType == b.errorType && a.errorString == b.errorString &&
         a.originalReceipt == b.originalReceipt &&
         a.originalIdentifier == b.originalIdentifier && a.originalDate == b.originalDate;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  platform::setLogEnabled(false);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  vostrel::fuzz::Input input(data, size);
  const std::string file = vostrel::fuzz::unfold(input.rest());
  const auto folders = platform::Folders::underRoot(scratch().fresh(), VOSTREL_DATA_DIR);
  check(folders.write(vostrel::dorvex::kDesktopStoreFile, platform::Folder::Documents, file).ok(),
        "the scratch folder takes a file");

  NoAlerts alerts;
  vostrel::dorvex::DesktopStoreBackend store({.folders = folders, .alerts = alerts, .now = [] {
                                                return std::int64_t{1'800'000'000'000};
                                              }});
  const std::vector<Transaction> kept = store.unfinished();
  std::vector<Transaction> delivered;
  store.open([&](const Transaction& t) { delivered.push_back(t); });
  check(delivered.size() == kept.size(), "every kept transaction is delivered at opening");
  for (std::size_t i = 0; i < delivered.size(); ++i) {
    const Transaction& t = delivered[i];
    check(t.state == "restored", "a transaction delivered again is restored");
    check(t.identifier == kept[i].identifier && t.originalIdentifier == t.identifier,
          "a restored transaction keeps its identifier as the original one");
    check(sameTransaction(vostrel::dorvex::transactionOf(vostrel::dorvex::transactionRecord(t)), t),
          "a transaction reads back from its record the same");
  }
  for (const Transaction& t : delivered) store.finish(t);
  check(store.unfinished().empty(), "once every delivered one is finished none is kept");
  std::size_t again = 0;
  store.restore();
  store.open([&](const Transaction&) { ++again; });
  check(again == 0, "nothing finished is delivered again");
  return 0;
}
