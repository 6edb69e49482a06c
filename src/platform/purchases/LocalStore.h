#pragma once
// The local store: the desktop build's purchase service. Its products come from build
// configuration (assets/config/store.json); a purchase asks the player to confirm on a sheet the
// scene draws, and a confirmed one is a receipt in its own SQLite file,
// <data-dir>/receipts.sqlite3, written before the game hears of it.
//
// A receipt stays pending until the game calls ConfirmGranted with its id, which it does once the
// items it granted are stored. Start() reports every pending receipt again through
// onPurchaseSucceeded, so a game killed between the receipt and the grant grants at its next
// start, and a confirmed receipt is never reported again.
//
// Owned by the game instance; the presenter and the clock must outlive it. Main thread only.

#include <filesystem>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Status.h"
#include "platform/kvstore/SqliteConnection.h"
#include "platform/purchases/PurchaseService.h"

namespace cw {

class IDeviceClock;

// Reads the products of store.json: {"products": [{"code", "title", "price", "rewards":
// [{"id", "amount"}, ...], "noAdsDays"?}, ...]}. On failure `out` is empty and the status names
// the input and what was wrong.
Status ReadStoreProducts(const std::filesystem::path& file, std::vector<Product>& out);
Status ParseStoreProducts(std::string_view jsonText, std::string_view sourceName, std::vector<Product>& out);

// What draws the confirmation sheet.
class IStorePresenter {
 public:
  virtual ~IStorePresenter() = default;
  // Shows the sheet with the product's title and price. `onChoice(true)` when the player confirms,
  // `onChoice(false)` when they cancel; called once, and the sheet is gone. A presenter taken
  // down with the sheet up cancels it.
  virtual void ShowConfirmation(const Product& product, std::function<void(bool confirmed)> onChoice) = 0;
};

class LocalStore final : public IPurchaseService {
 public:
  static constexpr const char* kFileName = "receipts.sqlite3";
  // Where failures are written (the game's logger); the messages name the file and the cause.
  using ErrorLog = std::function<void(const std::string& message)>;

  // Reads the products of `productsFile`: a file that does not read is logged and leaves the
  // store with no products. The receipts are opened by Start().
  LocalStore(const std::filesystem::path& productsFile, std::filesystem::path dataDir, IStorePresenter& presenter,
             const IDeviceClock& clock, ErrorLog logError);
  ~LocalStore() override;
  LocalStore(const LocalStore&) = delete;
  LocalStore& operator=(const LocalStore&) = delete;

  // Opens the receipts (creating the data directory and the file when new) and reports every
  // pending receipt again, oldest first. Subscribe to onPurchaseSucceeded before. A failure is
  // logged and returned; purchases are refused until a Start succeeds.
  Status Start();
  [[nodiscard]] bool Started() const { return static_cast<bool>(_db); }
  [[nodiscard]] const std::filesystem::path& ReceiptsPath() const { return _path; }

  [[nodiscard]] const std::vector<Product>& Products() const override { return _products; }
  [[nodiscard]] const Product* FindProduct(const std::string& code) const override;
  void Purchase(const std::string& code, std::function<void(bool ok, const std::string& error)> onDone) override;
  void Restore() override;
  void ConfirmGranted(const std::string& receiptId) override;

  // The receipts not yet confirmed, oldest first.
  [[nodiscard]] std::vector<PurchaseReceipt> PendingReceipts();

 private:
  void Confirmed(const Product& product, const std::function<void(bool, const std::string&)>& onDone);
  Status WriteReceipt(const PurchaseReceipt& receipt);
  [[nodiscard]] std::string NewReceiptId();
  std::vector<PurchaseReceipt> ReadReceipts(const SqliteStatement& statement, bool& ok);
  void Fail(const std::string& message) const;

  std::vector<Product> _products;
  std::filesystem::path _path;
  IStorePresenter& _presenter;
  const IDeviceClock& _clock;
  ErrorLog _logError;
  std::mt19937_64 _random;
  bool _sheetShown = false;

  SqliteConnection _db;
  SqliteStatement _insert;
  SqliteStatement _pending;
  SqliteStatement _all;
  SqliteStatement _grant;
  // The sheet's callback holds this weakly: after the store is gone it does nothing.
  std::shared_ptr<LocalStore*> _self;
};

}  // namespace cw
