/*
 * A store without a payment service: it sells the products of a JSON file after a confirmation by
 * the player and keeps the receipts in an SQLite file. The constructor loads the products, and
 * Start opens the database and reports receipts still pending, so listeners must be attached
 * before it. Purchase shows the sheet; a yes goes to Confirmed, which writes a pending receipt,
 * then tells onPurchaseSucceeded and the caller. Whoever grants the goods answers with
 * ConfirmGranted, and until then the receipt is reported again at each successful opening. Restore
 * goes through the stored receipts for lasting purchases.
 */
#include "platform/purchases/LocalStore.h"

#include <fmt/format.h>

#include <cstdio>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <system_error>

#include "platform/device/DeviceClock.h"

namespace cw {

namespace {

// Grants of this many no-ads days or more are for ever.
constexpr int kForeverNoAdsDays = 9999;

// `time` is in seconds since 1970. IF NOT EXISTS leaves an existing table as it is, so a change to
// these columns does not reach files already made. The table keeps SQLite's rowid, which the
// queries use to list receipts in the order they were written.
constexpr const char* kSchema =
    "CREATE TABLE IF NOT EXISTS receipts("
    " id TEXT PRIMARY KEY,"
    " code TEXT NOT NULL,"
    " time INTEGER NOT NULL,"
    " state TEXT NOT NULL CHECK(state IN ('pending', 'granted')))";

// Takes 0 to 1,000,000,000 and leaves `out` alone otherwise. 7.0 and 1e3 are floating point to the
// parser and are refused. An unsigned value too big for int64 turns negative in the conversion and
// fails the range check.
bool ReadInt(const nlohmann::json& value, int& out) {
  if (!value.is_number_integer()) return false;
  auto v = value.get<std::int64_t>();
  if (v < 0 || v > 1'000'000'000) return false;
  out = static_cast<int>(v);
  return true;
}

Status ParseProduct(const nlohmann::json& entry, const std::string& at, Product& product) {
  if (!entry.is_object()) return Status::Failure(at + " is not an object");
  for (auto [field, target] : {std::pair{"code", &product.code}, std::pair{"title", &product.title},
                               std::pair{"price", &product.priceText}}) {
    // contains() must come first: operator[] on a const JSON object may not be used with a missing
    // key.
    if (!entry.contains(field) || !entry[field].is_string() || entry[field].get<std::string>().empty())
      return Status::Failure(at + ": \"" + field + "\" must be a text that is not empty");
    *target = entry[field].get<std::string>();
  }
  const std::string named = at + " (\"" + product.code + "\")";
  if (entry.contains("noAdsDays") && !ReadInt(entry["noAdsDays"], product.noAdsDays))
    return Status::Failure(named + ": \"noAdsDays\" must be a whole number, 0 or more");
  if (entry.contains("rewards")) {
    const nlohmann::json& rewards = entry["rewards"];
    if (!rewards.is_array()) return Status::Failure(named + ": \"rewards\" must be an array");
    for (std::size_t i = 0; i < rewards.size(); ++i) {
      const nlohmann::json& r = rewards[i];
      ProductReward reward;
      // The order of the tests matters, as each one makes the next access valid. ReadInt lets 0
      // through, so the amount is compared with 0 separately.
      if (!r.is_object() || !r.contains("id") || !r["id"].is_string() || r["id"].get<std::string>().empty() ||
          !r.contains("amount") || !ReadInt(r["amount"], reward.amount) || reward.amount == 0)
        return Status::Failure(named + ": reward " + std::to_string(i) +
                               " must be {\"id\": a reward id, \"amount\": a whole number above 0}");
      reward.resource = r["id"].get<std::string>();
      product.rewards.push_back(std::move(reward));
    }
  }
  // Such a product would take a confirmation and a receipt and give nothing back, so the file is
  // refused at load time.
  if (product.rewards.empty() && product.noAdsDays == 0)
    return Status::Failure(named + " grants nothing: no rewards and no \"noAdsDays\"");
  return Status::Success();
}

}  // namespace

// All or nothing: `out` is emptied first and filled once every product has passed, so one bad
// entry leaves no products at all.
Status ParseStoreProducts(std::string_view jsonText, std::string_view sourceName, std::vector<Product>& out) {
  out.clear();
  const std::string where = "store products " + std::string(sourceName);
  nlohmann::json doc = nlohmann::json::parse(jsonText, nullptr, false);
  if (doc.is_discarded()) return Status::Failure(where + ": not JSON");
  if (!doc.is_object() || !doc.contains("products") || !doc["products"].is_array())
    return Status::Failure(where + ": expected an object with an array \"products\"");
  std::vector<Product> products;
  std::set<std::string> codes;
  for (std::size_t i = 0; i < doc["products"].size(); ++i) {
    Product product;
    if (Status s = ParseProduct(doc["products"][i], where + ": product " + std::to_string(i), product); !s) return s;
    // The code is the sole link from a receipt to its product, and FindProduct returns the first
    // match, so a second product with the same code could not be reached.
    if (!codes.insert(product.code).second)
      return Status::Failure(where + ": product code \"" + product.code + "\" is listed twice");
    products.push_back(std::move(product));
  }
  out = std::move(products);
  return Status::Success();
}

Status ReadStoreProducts(const std::filesystem::path& file, std::vector<Product>& out) {
  out.clear();
  std::ifstream in(file, std::ios::binary);
  if (!in) return Status::Failure("store products " + file.string() + ": cannot be read");
  std::ostringstream text;
  text << in.rdbuf();
  return ParseStoreProducts(text.str(), file.string(), out);
}

LocalStore::LocalStore(const std::filesystem::path& productsFile, std::filesystem::path dataDir,
                       IStorePresenter& presenter, const IDeviceClock& clock, ErrorLog logError)
    : _path(std::move(dataDir) / kFileName),
      _presenter(presenter),
      _clock(clock),
      _logError(std::move(logError)),
      _random(std::random_device{}()),
      _self(std::make_shared<LocalStore*>(this)) {
  // A bad products file is logged but does not stop construction. Purchase then refuses every code
  // as unknown, while Start can still open the receipts.
  if (Status s = ReadStoreProducts(productsFile, _products); !s) Fail(s.Message() + "; the store has no products");
}

// Destroying `_self` expires the weak pointers held by sheets still open, so an answer that comes
// later finds no store.
LocalStore::~LocalStore() = default;

void LocalStore::Fail(const std::string& message) const {
  if (_logError)
    _logError(message);
  else
    std::fprintf(stderr, "%s\n", message.c_str());
}

Status LocalStore::Start() {
  // A second call after success does nothing and does not report the pending receipts again.
  if (_db) return Status::Success();
  const std::string where = "purchase receipts " + _path.string();
  auto failed = [&](const std::string& why) {
    // Back to a closed connection, so the `_db` checks in the other methods hold and a later Start
    // tries again from the beginning.
    _db = SqliteConnection();
    Status s = Status::Failure("cannot open " + where + ": " + why);
    Fail(s.Message());
    return s;
  };
  std::error_code ec;
  std::filesystem::create_directories(_path.parent_path(), ec);
  if (ec) return failed("cannot create the directory (" + ec.message() + ")");
  std::string error;
  _db = SqliteConnection::Open(_path.string(), error);
  if (!_db) return failed(error);
  // Waits up to two seconds for a lock held by another connection before a statement fails as
  // busy.
  sqlite3_busy_timeout(_db.Get(), 2000);
  // A receipt is money the player spent: every insert is synced to disk before it is reported.
  if (!_db.Execute("PRAGMA journal_mode=WAL", error) || !_db.Execute("PRAGMA synchronous=FULL", error) ||
      !_db.Execute(kSchema, error))
    return failed(error);
  // Holds a reference, so the assignment in the loop below reaches the member statement and not a
  // copy in the list.
  struct Prepared {
    SqliteStatement& statement;
    const char* sql;
  };
  for (auto [statement, sql] : {
           Prepared{_insert, "INSERT INTO receipts(id, code, time, state) VALUES(?1, ?2, ?3, 'pending')"},
           Prepared{_pending, "SELECT id, code, time FROM receipts WHERE state = 'pending' ORDER BY rowid"},
           Prepared{_all, "SELECT id, code, time FROM receipts ORDER BY rowid"},
           Prepared{_grant, "UPDATE receipts SET state = 'granted' WHERE id = ?1"},
       }) {
    statement = SqliteStatement::Prepare(_db, sql, error);
    if (!statement) return failed(error);
  }

  bool ok = true;
  // A game killed after granting but before ConfirmGranted gets the same receipt here again, with
  // the same id; the id is what a listener can use to tell a repeat.
  std::vector<PurchaseReceipt> pending = ReadReceipts(_pending, ok);
  if (!ok) return failed(_db.LastError());
  // Collected first: a listener may confirm (and so write) while it hears of a receipt.
  for (const PurchaseReceipt& receipt : pending) onPurchaseSucceeded.Invoke(receipt);
  return Status::Success();
}

std::vector<PurchaseReceipt> LocalStore::ReadReceipts(const SqliteStatement& statement, bool& ok) {
  std::vector<PurchaseReceipt> receipts;
  SqliteResetGuard guard(statement);
  int rc = 0;
  while ((rc = statement.Step()) == SQLITE_ROW)
    receipts.push_back({statement.ColumnText(0), statement.ColumnText(1), sqlite3_column_int64(statement.Get(), 2)});
  // The loop ends on any result other than a row, and SQLITE_DONE alone means the end of the data.
  // On an error the rows read so far are still returned, with `ok` false.
  ok = rc == SQLITE_DONE;
  return receipts;
}

std::vector<PurchaseReceipt> LocalStore::PendingReceipts() {
  if (!_db) return {};
  bool ok = true;
  auto receipts = ReadReceipts(_pending, ok);
  if (!ok) Fail("cannot read purchase receipts " + _path.string() + ": " + _db.LastError());
  return receipts;
}

const Product* LocalStore::FindProduct(const std::string& code) const {
  for (const Product& product : _products)
    if (product.code == code) return &product;
  return nullptr;
}

// Refusals call onDone before this returns. Otherwise the answer comes through the presenter's
// callback, and if the store is destroyed before that, onDone is not called.
void LocalStore::Purchase(const std::string& code, std::function<void(bool ok, const std::string& error)> onDone) {
  auto refuse = [&](const std::string& why) {
    if (onDone) onDone(false, why);
  };
  const Product* product = FindProduct(code);
  if (!product) return refuse("unknown product \"" + code + "\"");
  if (!_db) return refuse("the store cannot keep receipts: " + _path.string() + " is not open");
  if (_sheetShown) return refuse("another purchase is waiting for the player's answer");
  // Set before the sheet is shown, so that a presenter answering within the call finds it set; the
  // callback would otherwise ignore the answer.
  _sheetShown = true;
  // The callback holds a weak pointer to a small shared box with the store's address. Locking it
  // shows that the store still exists, but does not keep it alive.
  std::weak_ptr<LocalStore*> self = _self;
  _presenter.ShowConfirmation(*product, [self, code, onDone = std::move(onDone)](bool confirmed) {
    auto alive = self.lock();
    if (!alive) return;
    LocalStore& store = **alive;
    if (!store._sheetShown) return;  // answered already
    // Cleared before onDone and the listeners run, so that they may start another purchase.
    store._sheetShown = false;
    const Product* chosen = store.FindProduct(code);
    if (!confirmed || !chosen) {
      if (onDone) onDone(false, "cancelled");
      return;
    }
    store.Confirmed(*chosen, onDone);
  });
}

// The receipt is on disk before anyone hears of the purchase: a kill after this point reports it
// at the next start, a kill before it leaves nothing bought and nothing granted.
void LocalStore::Confirmed(const Product& product, const std::function<void(bool, const std::string&)>& onDone) {
  PurchaseReceipt receipt{NewReceiptId(), product.code, _clock.UtcMicros() / 1'000'000};
  // When the receipt cannot be written, the purchase fails as a whole: no listener hears of it and
  // the caller gets the database's message.
  if (Status s = WriteReceipt(receipt); !s) {
    Fail(s.Message());
    if (onDone) onDone(false, s.Message());
    return;
  }
  // Listeners hear of the receipt before the caller does, so goods granted in a listener are
  // already there when onDone runs.
  onPurchaseSucceeded.Invoke(receipt);
  if (onDone) onDone(true, "");
}

Status LocalStore::WriteReceipt(const PurchaseReceipt& receipt) {
  // The statement is reused for each purchase, and SQLite takes no new bindings on one that was
  // stepped and not reset.
  SqliteResetGuard guard(_insert);
  if (!_insert.BindText(1, receipt.id) || !_insert.BindText(2, receipt.code) ||
      sqlite3_bind_int64(_insert.Get(), 3, receipt.time) != SQLITE_OK || _insert.Step() != SQLITE_DONE)
    return Status::Failure("cannot store the receipt of \"" + receipt.code + "\" in " + _path.string() + ": " +
                           _db.LastError());
  return Status::Success();
}

std::string LocalStore::NewReceiptId() {
  // Clock in microseconds, then a random number padded to 16 digits, both in hex: at 1,000,000
  // microseconds the id starts with "f4240-". Should an id ever repeat, the primary key makes the
  // insert fail and no receipt is overwritten.
  return fmt::format("{:x}-{:016x}", _clock.UtcMicros(), _random());
}

// Marking a receipt twice changes nothing more, and an unknown id updates no row and gives no
// error. When the write fails, the receipt stays pending and is reported again at a later start.
void LocalStore::ConfirmGranted(const std::string& receiptId) {
  if (!_db) return;
  SqliteResetGuard guard(_grant);
  if (!_grant.BindText(1, receiptId) || _grant.Step() != SQLITE_DONE)
    Fail("cannot mark the receipt \"" + receiptId + "\" granted in " + _path.string() + ": " + _db.LastError());
}

void LocalStore::Restore() {
  if (!_db) return;
  bool ok = true;
  std::vector<PurchaseReceipt> receipts = ReadReceipts(_all, ok);
  if (!ok) Fail("cannot read purchase receipts " + _path.string() + ": " + _db.LastError());
  for (const PurchaseReceipt& receipt : receipts) {
    const Product* product = FindProduct(receipt.code);
    // Judged by today's products file, not by what was in it when the receipt was written: a code
    // no longer listed is skipped. 9999 days are restored, 9998 are not, and neither are products
    // with rewards alone, which would otherwise be granted again. Pending receipts count too, and
    // a product bought twice is reported twice.
    if (product && product->noAdsDays >= kForeverNoAdsDays) onPurchaseRestored.Invoke(receipt);
  }
}

}  // namespace cw
