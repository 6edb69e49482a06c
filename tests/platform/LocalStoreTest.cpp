/*
 * Follows a purchase from the confirmation sheet through the SQLite receipts table to the grant.
 * StoreRun joins a LocalStore to a fake sheet, a fixed clock and lists of what it reported; a
 * second StoreRun over the same folder plays the next launch of the game. A confirmed purchase is
 * stored as "pending" and reported, and ConfirmGranted with its id turns it to "granted". Start
 * reports the receipts still pending, so listeners must subscribe before it. StoredReceipts looks
 * at the file through a connection of its own and so sees committed rows, not the store's memory.
 */
#include "platform/purchases/LocalStore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <optional>

#include "platform/device/DeviceClock.h"
#include "platform/files/DataRoot.h"
#include "support/TestSupport.h"

namespace cw {
namespace {

using test::TempDir;

// The sheet as the player answers it.
struct FakeSheet final : IStorePresenter {
  void ShowConfirmation(const Product& product, std::function<void(bool)> onChoice) override {
    shown = product.title + " " + product.priceText;
    // Kept until Answer is called; Buy also uses it to tell whether a sheet came up at all.
    choice = std::move(onChoice);
  }
  void Answer(bool confirm) {
    // Moved out before the call, so an answer that leads to another sheet can set a new choice. A
    // sheet must be waiting, since calling an empty std::function throws.
    auto answer = std::move(choice);
    shown.reset();
    answer(confirm);
  }
  std::optional<std::string> shown;
  std::function<void(bool)> choice;
};

std::filesystem::path BuildProducts() { return DataRoot::Assets() / "config" / "store.json"; }

// One run of the game's store over a data directory.
struct StoreRun {
  // The callbacks capture this, so a StoreRun must stay where it was built and not be copied or
  // moved. Its own listeners are in place before a test can call Start.
  explicit StoreRun(const std::filesystem::path& dataDir, const std::filesystem::path& products = BuildProducts())
      : store(products, dataDir, sheet, clock, [this](const std::string& m) { errors.push_back(m); }) {
    store.onPurchaseSucceeded.Subscribe(this, Event<const PurchaseReceipt&>::Callback([this](const PurchaseReceipt& r) {
                                          succeeded.push_back(r);
                                        }));
    store.onPurchaseRestored.Subscribe(this, Event<const PurchaseReceipt&>::Callback([this](const PurchaseReceipt& r) {
                                         restored.push_back(r.code);
                                       }));
  }
  // Buys `code` and answers the sheet; what onDone said.
  std::pair<bool, std::string> Buy(const std::string& code, bool confirm = true) {
    // The text stays if onDone has not been called by the time Buy returns, which sets a missing
    // answer apart from a refusal.
    std::pair<bool, std::string> result{false, "<no answer>"};
    store.Purchase(code, [&](bool ok, const std::string& error) { result = {ok, error}; });
    // A refused purchase opens no sheet and has already answered through onDone.
    if (sheet.choice) sheet.Answer(confirm);
    return result;
  }

  FixedClock clock{1'766'570'400'000'000};  // 2025-12-24 10:00 UTC
  FakeSheet sheet;
  std::vector<std::string> errors;
  std::vector<PurchaseReceipt> succeeded;
  std::vector<std::string> restored;
  // Must stay the last member: its constructor reads the products and may report an error at once,
  // which needs the errors list already built. It is also destroyed first, while the sheet and
  // clock still exist.
  LocalStore store;
};

// The receipts table as SQLite has it: "code:state" per row, oldest first.
std::vector<std::string> StoredReceipts(const std::filesystem::path& dataDir) {
  std::vector<std::string> rows;
  sqlite3* db = nullptr;
  // Opening read-only does not create the file, so a missing database gives the marker below and
  // cannot pass for an empty table.
  if (sqlite3_open_v2((dataDir / LocalStore::kFileName).c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
    // SQLite usually hands out a handle even when opening fails, and it has to be closed; closing
    // a null one does nothing.
    sqlite3_close(db);
    return {"<cannot open>"};
  }
  sqlite3_stmt* stmt = nullptr;
  sqlite3_prepare_v2(db, "SELECT code, state FROM receipts ORDER BY rowid", -1, &stmt, nullptr);
  // If the statement cannot be prepared, stmt stays null and the result is an empty list. The
  // texts belong to SQLite until the next step, so they are copied into a string here.
  while (stmt && sqlite3_step(stmt) == SQLITE_ROW)
    rows.push_back(std::string(reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0))) + ":" +
                   reinterpret_cast<const char*>(sqlite3_column_text(stmt, 1)));
  sqlite3_finalize(stmt);
  sqlite3_close(db);
  return rows;
}

TEST(LocalStoreTest, ConfirmStoresAReceiptBeforeReportingItAndCancelStoresNothing) {
  TempDir dir;
  StoreRun run(dir.Path() / "data");
  ASSERT_TRUE(run.store.Start());
  EXPECT_EQ(run.store.ReceiptsPath(), dir.Path() / "data" / "receipts.sqlite3");

  // What the game hears, in order, and what SQLite holds by then.
  std::vector<std::string> heard;
  // Reading the table inside the handler shows what is committed at the moment of the event.
  // "stored coins_small:pending" between "succeeded" and "done 1" proves the order: write, report,
  // then onDone.
  run.store.onPurchaseSucceeded.Subscribe(&heard, Event<const PurchaseReceipt&>::Callback([&](const PurchaseReceipt& r) {
                                            heard.push_back("succeeded " + r.code);
                                            heard.push_back("stored " + StoredReceipts(dir.Path() / "data").back());
                                          }));
  run.store.Purchase("coins_small", [&](bool ok, const std::string& error) {
    heard.push_back("done " + std::to_string(ok) + error);
  });
  EXPECT_EQ(run.sheet.shown, "A stack of coins $0.99");
  EXPECT_TRUE(StoredReceipts(dir.Path() / "data").empty()) << "nothing is written before the player confirms";
  run.sheet.Answer(true);
  EXPECT_EQ(heard, (std::vector<std::string>{"succeeded coins_small", "stored coins_small:pending", "done 1"}));
  ASSERT_EQ(run.succeeded.size(), 1u);
  // Receipts carry whole seconds: the clock's 1'766'570'400'000'000 microseconds divided by a
  // million.
  EXPECT_EQ(run.succeeded[0].time, 1'766'570'400);
  EXPECT_FALSE(run.succeeded[0].id.empty());

  EXPECT_EQ(run.Buy("coins_large", false), (std::pair<bool, std::string>{false, "cancelled"}));
  EXPECT_EQ(run.succeeded.size(), 1u);
  EXPECT_EQ(StoredReceipts(dir.Path() / "data"), std::vector<std::string>{"coins_small:pending"});

  auto unknown = run.Buy("gold_bars");
  EXPECT_FALSE(unknown.first);
  EXPECT_EQ(unknown.second, "unknown product \"gold_bars\"");
  EXPECT_FALSE(run.sheet.shown);

  // One sheet at a time: a second purchase while the first waits is refused, the first goes on.
  std::pair<bool, std::string> first{false, ""};
  run.store.Purchase("coins_large", [&](bool ok, const std::string& e) { first = {ok, e}; });
  // Starts as true, so the false checked below has to come from the store. Had the second sheet
  // opened, it would have replaced the first one's choice, and the confirmation would have bought
  // the wrong product.
  std::pair<bool, std::string> second{true, ""};
  run.store.Purchase("coins_small", [&](bool ok, const std::string& e) { second = {ok, e}; });
  EXPECT_FALSE(second.first);
  EXPECT_NE(second.second.find("another purchase"), std::string::npos);
  run.sheet.Answer(true);
  EXPECT_TRUE(first.first);
  EXPECT_EQ(run.succeeded.size(), 2u);
  EXPECT_NE(run.succeeded[0].id, run.succeeded[1].id);
}

TEST(LocalStoreTest, APendingReceiptIsReportedAtEveryStartUntilItIsConfirmed) {
  TempDir dir;
  std::string id;
  {
    // The block ends this run and destroys its store before the next one opens the same file.
    StoreRun run(dir.Path());
    ASSERT_TRUE(run.store.Start());
    ASSERT_TRUE(run.Buy("no_ads_week").first);
    ASSERT_TRUE(run.Buy("coins_small").first);
    id = run.succeeded[0].id;
    run.store.ConfirmGranted(run.succeeded[1].id);  // the coins were granted and saved; the week was not
  }
  {
    StoreRun run(dir.Path());
    ASSERT_TRUE(run.store.Start());
    ASSERT_EQ(run.succeeded.size(), 1u);
    // The id survives the restart unchanged, so the receipt reported now can be confirmed with the
    // id handed out in the earlier run.
    EXPECT_EQ(run.succeeded[0].id, id);
    EXPECT_EQ(run.succeeded[0].code, "no_ads_week");
    EXPECT_TRUE(run.store.Start()) << "a second Start reports nothing again";
    EXPECT_EQ(run.succeeded.size(), 1u);
    run.store.ConfirmGranted(id);
    run.store.ConfirmGranted(id);  // twice is harmless
    run.store.ConfirmGranted("no-such-receipt");
  }
  StoreRun run(dir.Path());
  ASSERT_TRUE(run.store.Start());
  EXPECT_TRUE(run.succeeded.empty());
  EXPECT_TRUE(run.errors.empty());
  // Confirming changes the state and keeps the row; both receipts are still in the table in the
  // order they were bought.
  EXPECT_EQ(StoredReceipts(dir.Path()), (std::vector<std::string>{"no_ads_week:granted", "coins_small:granted"}));
}

// The game is killed after the receipt is on disk and before it granted anything: the next start
// grants it, once.
TEST(LocalStoreTest, AKillBetweenReceiptAndGrantGrantsAtTheNextStartExactlyOnce) {
  TempDir dir;
  // Forked before any store exists in this test, so no open SQLite connection is carried into the
  // child, which SQLite does not allow.
  pid_t child = fork();
  ASSERT_NE(child, -1);
  if (child == 0) {
    StoreRun run(dir.Path());
    // _exit ends the child without exit handlers and without returning into the test runner, which
    // would go on with the remaining tests in a second process. Codes 3 and 4 tell a failed Start
    // from a kill that never came.
    if (!run.store.Start()) _exit(3);
    run.store.onPurchaseSucceeded.Subscribe(&child, Event<const PurchaseReceipt&>::Callback([](const PurchaseReceipt&) {
                                              // SIGKILL cannot be caught, so no destructor runs
                                              // and the database is not closed. What the next
                                              // start finds is what was committed before the
                                              // event.
                                              raise(SIGKILL);
                                            }));
    run.Buy("coins_large");
    _exit(4);  // not reached
  }
  int status = 0;
  ASSERT_EQ(waitpid(child, &status, 0), child);
  // If the child ended by itself, the message shows its code.
  ASSERT_TRUE(WIFSIGNALED(status)) << "exit code " << WEXITSTATUS(status);
  ASSERT_EQ(WTERMSIG(status), SIGKILL);

  int granted = 0;
  {
    StoreRun run(dir.Path());
    // Added before Start, which reports the pending receipt during the call.
    run.store.onPurchaseSucceeded.Subscribe(&granted, Event<const PurchaseReceipt&>::Callback(
                                                          [&](const PurchaseReceipt& r) {
                                                            ++granted;  // the game grants and saves ...
                                                            // This runs inside the store's own report from
                                                            // Start, so the store has to accept a confirmation
                                                            // while it is still going through its pending
                                                            // receipts.
                                                            run.store.ConfirmGranted(r.id);  // ... then confirms
                                                          }));
    ASSERT_TRUE(run.store.Start());
    ASSERT_EQ(run.succeeded.size(), 1u);
    EXPECT_EQ(run.succeeded[0].code, "coins_large");
  }
  // A third launch, after the confirmation: nothing is pending any more, so the count stays at 1.
  StoreRun again(dir.Path());
  ASSERT_TRUE(again.store.Start());
  EXPECT_TRUE(again.succeeded.empty());
  EXPECT_EQ(granted, 1);
}

TEST(LocalStoreTest, RestoreReportsEveryReceiptOfAForeverNoAdsProduct) {
  TempDir dir;
  StoreRun run(dir.Path());
  ASSERT_TRUE(run.store.Start());
  run.store.Restore();
  EXPECT_TRUE(run.restored.empty());
  for (const char* code : {"no_ads_week", "no_ads_forever", "coins_small"}) ASSERT_TRUE(run.Buy(code).first) << code;
  // Index 1 is "no_ads_forever", the second purchase. Restore reports it although it is already
  // granted, and leaves out the week and the coins although they are still pending.
  run.store.ConfirmGranted(run.succeeded[1].id);
  run.store.Restore();
  EXPECT_EQ(run.restored, std::vector<std::string>{"no_ads_forever"});
}

TEST(LocalStoreTest, ReadsTheBuildsProductsAndABadFileLeavesAnEmptyStoreWithAClearError) {
  TempDir dir;
  {
    StoreRun run(dir.Path());
    const Product* small = run.store.FindProduct("coins_small");
    ASSERT_NE(small, nullptr);
    EXPECT_EQ(small->priceText, "$0.99");
    ASSERT_EQ(small->rewards.size(), 1u);
    EXPECT_EQ(small->rewards[0].resource, "coins");
    EXPECT_EQ(small->rewards[0].amount, 500);
    EXPECT_EQ(run.store.FindProduct("coins_large")->rewards[0].amount, 2500);
    EXPECT_EQ(run.store.FindProduct("no_ads_week")->noAdsDays, 7);
    // "Forever" is stored as a number of days like the week's 7, not as a separate flag.
    EXPECT_EQ(run.store.FindProduct("no_ads_forever")->noAdsDays, 9999);
    EXPECT_EQ(run.store.FindProduct("gold_bars"), nullptr);
    EXPECT_TRUE(run.errors.empty());
  }

  struct Case {
    const char* json;
    const char* message;
  };
  // Each text breaks one rule, and the message must name both the file and the fault. One bad
  // product empties the whole list: with "a" listed twice, the first entry is not kept either.
  for (const Case& c : {
           Case{"[1, 2", "not JSON"},
           Case{R"({"items": []})", "an array \"products\""},
           Case{R"({"products": [{"code": "a", "price": "$1", "rewards": [{"id": "coins", "amount": 1}]}]})",
                "product 0: \"title\""},
           Case{R"({"products": [{"code": "a", "title": "A", "price": "$1", "rewards": [{"id": "coins", "amount": -5}]}]})",
                "(\"a\"): reward 0"},
           Case{R"({"products": [{"code": "a", "title": "A", "price": "$1"}]})", "grants nothing"},
           Case{R"({"products": [{"code": "a", "title": "A", "price": "$1", "noAdsDays": 1},
                                 {"code": "a", "title": "B", "price": "$2", "noAdsDays": 2}]})",
                "\"a\" is listed twice"},
       }) {
    const auto file = dir.Path() / "store.json";
    // The temporary stream is closed at the end of the statement, so the text is in the file
    // before the store reads it. Opening it again replaces the text of the case before.
    std::ofstream(file) << c.json;
    StoreRun run(dir.Path() / "data", file);
    EXPECT_TRUE(run.store.Products().empty()) << c.json;
    // Start was not called: the constructor alone reads the products and reports the error, once.
    ASSERT_EQ(run.errors.size(), 1u) << c.json;
    EXPECT_NE(run.errors[0].find(file.string()), std::string::npos) << run.errors[0];
    EXPECT_NE(run.errors[0].find(c.message), std::string::npos) << run.errors[0];
  }
  StoreRun missing(dir.Path() / "data", dir.Path() / "absent.json");
  ASSERT_EQ(missing.errors.size(), 1u);
  EXPECT_NE(missing.errors[0].find("absent.json: cannot be read"), std::string::npos) << missing.errors[0];
}

TEST(LocalStoreTest, ReceiptsThatCannotBeOpenedRefusePurchasesAndSaySo) {
  TempDir dir;
  // A plain file stands where the data folder should be, so "file/receipts.sqlite3" cannot be
  // created.
  std::ofstream(dir.Path() / "file") << "not a folder";
  StoreRun run(dir.Path() / "file");
  Status s = run.store.Start();
  EXPECT_FALSE(s);
  EXPECT_FALSE(run.store.Started());
  ASSERT_EQ(run.errors.size(), 1u);
  EXPECT_NE(run.errors[0].find("receipts.sqlite3"), std::string::npos) << run.errors[0];
  auto result = run.Buy("coins_small");
  EXPECT_FALSE(result.first);
  EXPECT_FALSE(run.sheet.shown) << "no sheet for a purchase that could not be kept";

  // A file that is not a database.
  TempDir other;
  // SQLite does not read the header when it opens a file, so these bytes are noticed when the
  // first statement runs. Start has to get that far to report the failure.
  std::ofstream(other.Path() / LocalStore::kFileName) << std::string(4096, 'x');
  StoreRun garbage(other.Path());
  EXPECT_FALSE(garbage.store.Start());
  ASSERT_EQ(garbage.errors.size(), 1u);
  EXPECT_NE(garbage.errors[0].find("cannot open purchase receipts"), std::string::npos) << garbage.errors[0];
}

TEST(LocalStoreTest, AnAnswerAfterTheStoreIsGoneDoesNothing) {
  TempDir dir;
  // Declared outside the block, so the sheet outlives the store and still holds its callback.
  FakeSheet sheet;
  FixedClock clock{0};
  bool answered = false;
  {
    LocalStore store(BuildProducts(), dir.Path(), sheet, clock, {});
    ASSERT_TRUE(store.Start());
    store.Purchase("coins_small", [&](bool, const std::string&) { answered = true; });
  }
  // Confirming would normally write a receipt and call onDone. With the store destroyed, neither
  // may happen.
  sheet.Answer(true);
  EXPECT_FALSE(answered);
  // Start created the file and its table, so an empty list means no rows; a missing file would
  // give "<cannot open>".
  EXPECT_TRUE(StoredReceipts(dir.Path()).empty());
}

}  // namespace
}  // namespace cw
