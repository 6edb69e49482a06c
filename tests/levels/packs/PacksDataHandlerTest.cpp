// The packs handler over a real level manager and remote level store (crosswords shipped in a
// temp resources folder), with in-memory variables, a rewards grant that records what it was
// asked and the shop and pack-completed popups as real UI states.

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "framework/ui/UISystem.h"
#include "levels/LevelManagerTestSupport.h"
#include "levels/packs/PacksDataHandler.h"
#include "levels/packs/PacksListAreas.h"
#include "levels/packs/WelcomePack.h"
#include "levels/packs/CategoriesData.h"
#include "platform/remote_config/RemoteConfigValues.h"

namespace cw::test {
namespace {

// The defaults give an active pack without rewards; a cost of 0 makes it a free pack.
Pack MakePack(const std::string& category, int cost, bool active = true, std::vector<OB_Reward> rewards = {}) {
  Pack pack;
  pack.Active = active;
  pack.Category = category;
  pack.Cost = cost;
  pack.Rewards.rewards = std::move(rewards);
  return pack;
}

// Reduces packs to their names, so one comparison checks both which packs are there and their
// order.
std::vector<std::string> Categories(const std::vector<Pack>& packs) {
  std::vector<std::string> out;
  for (const Pack& p : packs) out.push_back(p.Category);
  return out;
}

// Always the last index it may give: GetRandomPack's pick is then known.
class LastRandom final : public IRandom {
 public:
  double Value() override { return 0.99; }
  // The upper bound is exclusive, so Range(0, 3) gives 2. An empty range such as Range(0, 0) gives
  // its lower bound instead of -1.
  int Range(int minInclusive, int maxExclusive) override { return maxExclusive > minInclusive ? maxExclusive - 1 : minInclusive; }
};

// Tests ship their crosswords with ShipPack and then call MakePacks, which builds the level
// manager and the handler and connects them. The player starts with 200 coins, the figure the
// purchase tests count down from. The handler works on the variables and popups held here, so a
// test can read its effects from them directly.
struct PacksFixture : LevelManagerFixture {
  PacksFixture()
      : english(scheduler, PacksDataVariable::Config{.key = "packs_en"}, RemoteConfigSource{remoteValues, onFetch}),
        german(scheduler, PacksDataVariable::Config{.key = "packs_de"}, RemoteConfigSource{remoteValues, onFetch}),
        coinsResource(scheduler, IntVariable::Config{.key = "coins", .defaultValue = 200}, "coins"),
        purchasedPacks(scheduler, DictionaryVariable_LangStringArray::Config{.key = "purchased_packs"}),
        collectRewardsPacks(scheduler, DictionaryVariable_LangStringArray::Config{.key = "collect_rewards_packs"}),
        activePack(scheduler, PackVariable::Config{.key = "active_pack"}),
        ui(scheduler),
        shop("Shop", ui),
        packCompleted("PackCompleted", ui),
        main("Main", ui) {
    ui.Initialize();
    english.Load();
    german.Load();
  }
  // The manager was given a pointer to the handler, so it is detached before the handler is
  // destroyed, and the pack lists are unloaded after the handler that reads them. The manager is
  // null when a test never called MakePacks.
  ~PacksFixture() {
    if (manager) manager->Detach();
    handler.reset();
    german.Unload();
    english.Unload();
  }

  // Ships `count` crosswords of a pack category: <prefix>_1 ... in the record.
  void ShipPack(const std::string& category, int count, const std::string& levelCategory = "") {
    // Numbers start at 1, so a count of 2 for animals ships animals_1 and animals_2. A separate
    // levelCategory makes the category written in the crossword differ from the one it is shipped
    // under; left out, the two are the same.
    for (int i = 1; i <= count; ++i)
      Ship(RemoteLevelType::ThemedPack, category,
           CrossingLevel(cipher, category + "_" + std::to_string(i), levelCategory.empty() ? category : levelCategory));
  }

  // Fills the English list only; a test that needs German sets that variable itself. The order
  // matters: Make has to run before the handler is built, because the handler's fields dereference
  // remote and manager, and the manager is attached last because its services need the finished
  // handler.
  PacksDataHandler& MakePacks(std::vector<Pack> packs) {
    english.SetValue(PackDataArray{std::move(packs)});
    Make();
    handler = std::make_unique<PacksDataHandler>(PacksDataHandler::Fields{
        scheduler, *remote, *manager, coinsResource, purchasedPacks, collectRewardsPacks, language, activePack,
        {{SystemLanguage::English, &english}, {SystemLanguage::German, &german}}, onLevelStarted,
        MakePack("", 0, false)});
    // The reward callback only records the request and keeps its done function, so a test decides
    // when each reward lands. Nothing completes until the test calls an entry of pendingGrants.
    handler->Attach({.reward =
                         [this](const OB_Reward& reward, std::string_view source, PointF, std::function<void()> done) {
                           granted.emplace_back(reward, std::string(source));
                           pendingGrants.push_back(std::move(done));
                         },
                     .shopState = &shop,
                     .packCompletedState = &packCompleted,
                     .random = &lastRandom});
    LevelServices services = Services();
    services.packs = handler.get();
    manager->Attach(services);
    return *handler;
  }

  // Opens a crossword of the active pack and solves it.
  void SolvePackLevel(const std::string& pack, const std::string& id) {
    // A failed ASSERT returns from this helper only; the calling test is marked as failed but
    // carries on with its next line.
    ASSERT_TRUE(manager->LoadLevelData(pack, id));
    manager->LoadGameScreen();
    SolveActiveLevel();
  }

  // These two stay above the pack lists, whose constructors receive them as their remote source.
  RemoteConfigValues remoteValues;
  BoolEvent onFetch;
  PacksDataVariable_Configurable english;
  PacksDataVariable_Configurable german;
  Resource coinsResource;
  DictionaryVariable_LangStringArray purchasedPacks;
  DictionaryVariable_LangStringArray collectRewardsPacks;
  PackVariable activePack;
  // Declared before the states below, which take it in their constructors.
  UISystem ui;
  UIStatePopup shop;
  UIStatePopup packCompleted;
  UIState main;
  LastRandom lastRandom;
  // Filled in step with pendingGrants: the entries at the same index belong to the same reward
  // request.
  std::vector<std::pair<OB_Reward, std::string>> granted;
  std::vector<std::function<void()>> pendingGrants;
  std::unique_ptr<PacksDataHandler> handler;
};

TEST(PacksDataHandlerTest, AvailablePacksAreConfiguredActiveOrOwnedAndOnTheDevice) {
  PacksFixture f;
  f.ShipPack("animals", 2);
  f.ShipPack("food", 1);
  f.ShipPack("retired", 1);
  // Ownership is set before the handler exists, as if it came from an earlier session. It is what
  // keeps the inactive "retired" listed while the equally inactive "food" is not.
  f.purchasedPacks.SetItem(SystemLanguage::English, {"retired"});
  PacksDataHandler& packs = f.MakePacks({MakePack("animals", 100), MakePack("hidden", 0),
                                         MakePack("food", 50, false), MakePack("retired", 80, false)});
  // "hidden" has no crosswords on the device; "food" is switched off and not owned.
  EXPECT_EQ(Categories(packs.GetAvailablePacks()), (std::vector<std::string>{"animals", "retired"}));
  // Lookup by id follows the same availability rules as the list, so a configured pack can still
  // come back empty.
  EXPECT_FALSE(packs.GetPackById("hidden"));
  EXPECT_FALSE(packs.GetPackById("food"));
  ASSERT_TRUE(packs.GetPackById("animals"));
  EXPECT_EQ(packs.GetPackIds("animals"), (std::vector<std::string>{"animals_1", "animals_2"}));
  // The pair is crosswords solved, then crosswords in the pack.
  EXPECT_EQ(packs.GetPackProgress(*packs.GetPackById("animals")), (std::pair<int, int>{0, 2}));
}

TEST(PacksDataHandlerTest, BuyingSpendsTheCostOnceAndTooFewCoinsOpensTheShop) {
  PacksFixture f;
  f.ShipPack("animals", 1);
  f.ShipPack("travel", 1);
  f.ShipPack("starter", 1);
  // With 200 coins, animals at 150 leaves 50, too few for travel at 100, so one run covers both a
  // purchase and a refusal.
  PacksDataHandler& packs = f.MakePacks({MakePack("animals", 150), MakePack("travel", 100), MakePack("starter", 0)});
  EventCounter purchases(packs.onPackPurchased);
  int completions = 0;

  EXPECT_EQ(packs.TryPurchasePack(*packs.GetPackById("animals"), [&] { ++completions; }),
            PacksDataHandler::PurchaseResult::Purchased);
  EXPECT_EQ(f.coinsResource.Value(), 50);
  EXPECT_EQ(completions, 0);  // on the next frame
  f.Step();
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(purchases.count, 1);
  EXPECT_EQ(f.purchasedPacks.Item(SystemLanguage::English), (std::vector<std::string>{"animals"}));
  // Buying also enters the pack in the list of packs whose rewards are still to be collected.
  EXPECT_EQ(f.collectRewardsPacks.Item(SystemLanguage::English), (std::vector<std::string>{"animals"}));

  // Again: nothing spent, no event.
  EXPECT_EQ(packs.TryPurchasePack(*packs.GetPackById("animals")), PacksDataHandler::PurchaseResult::AlreadyPurchased);
  // Marking an owned pack again is harmless: the event count below stays at 1.
  packs.MarkPurchased("animals");
  EXPECT_EQ(purchases.count, 1);
  EXPECT_EQ(f.coinsResource.Value(), 50);

  // A refusal opens the shop at once, without a Step, and leaves both the coins and the ownership
  // as they were.
  EXPECT_EQ(packs.TryPurchasePack(*packs.GetPackById("travel")), PacksDataHandler::PurchaseResult::NotEnoughCoins);
  EXPECT_EQ(f.ui.CurrentState(), &f.shop);
  EXPECT_FALSE(packs.IsPackPurchased(*packs.GetPackById("travel")));
  EXPECT_TRUE(packs.IsPackLocked(*packs.GetPackById("travel")));
  EXPECT_EQ(f.coinsResource.Value(), 50);

  // A free pack is owned without coins.
  EXPECT_FALSE(packs.IsPackLocked(*packs.GetPackById("starter")));
  // A pack costing 0 is unlocked before it is bought, yet taking it still counts as a purchase and
  // raises the event, which brings the count to 2.
  EXPECT_EQ(packs.TryPurchasePack(*packs.GetPackById("starter")), PacksDataHandler::PurchaseResult::Purchased);
  EXPECT_EQ(f.coinsResource.Value(), 50);
  EXPECT_EQ(purchases.count, 2);
}

// The device fetches early the packs a player can play without paying (a free pack never bought
// among them: its screen showed blank cells until the whole daily window was fetched) and the
// pack just opened; a locked pack nobody opened waits.
TEST(PacksDataHandlerTest, FreeHeldAndOpenedPacksAreFetchedFirst) {
  PacksFixture f;
  for (const char* category : {"animals", "travel", "starter", "space"}) f.ShipPack(category, 1);
  PacksDataHandler& packs =
      f.MakePacks({MakePack("animals", 150), MakePack("travel", 100), MakePack("starter", 0), MakePack("space", 100)});
  // The other three cost coins and are neither owned nor opened yet.
  EXPECT_EQ(packs.CategoriesToFetchFirst(), (std::vector<std::string>{"starter"}));
  ASSERT_EQ(packs.TryPurchasePack(*packs.GetPackById("animals")), PacksDataHandler::PurchaseResult::Purchased);
  packs.SetActivePack(std::string("space"));
  // The opened pack leads, then the bought one, then the free one. Space is still locked and is
  // here only because it is active.
  EXPECT_EQ(packs.CategoriesToFetchFirst(), (std::vector<std::string>{"space", "animals", "starter"}));
}

TEST(PacksDataHandlerTest, AFinishedPackOpensItsPopupOnceAndItsRewardsAreGrantedOnce) {
  PacksFixture f;
  f.ShipPack("animals", 2);
  const std::vector<OB_Reward> rewards{{"coins", 100}, {"see_wrong", 1}};
  PacksDataHandler& packs = f.MakePacks({MakePack("animals", 0, true, rewards)});
  packs.MarkPurchased("animals");
  packs.SetActivePack(std::string("animals"));
  // The next crossword is the first unsolved one of the active pack; once both are solved there is
  // none, and the call returns empty.
  EXPECT_EQ(f.manager->GetNextPackLevelId(), "animals_1");

  f.SolvePackLevel("animals", "animals_1");
  // One of two crosswords solved is not a finished pack, so there is nothing to collect.
  EXPECT_FALSE(packs.CheckIfNeedToCollectPackRewards());
  EXPECT_EQ(f.manager->GetNextPackLevelId(), "animals_2");
  f.SolvePackLevel("animals", "animals_2");
  const Pack pack = *packs.GetPackById("animals");
  EXPECT_TRUE(packs.IsPackCompleted(pack));
  EXPECT_EQ(packs.GetPackProgress(pack), (std::pair<int, int>{2, 2}));
  EXPECT_FALSE(f.manager->GetNextPackLevelId());

  // Clears the active pack, so the check below has to find the finished pack by itself and make it
  // active again.
  packs.SetActivePack(Pack{});
  EXPECT_TRUE(packs.CheckIfNeedToCollectPackRewards());
  EXPECT_EQ(packs.ActivePackCategory(), "animals");
  EXPECT_NE(f.ui.CurrentState(), &f.packCompleted);  // on the next frame
  f.Step();
  EXPECT_EQ(f.ui.CurrentState(), &f.packCompleted);

  int done = 0;
  packs.CollectRewards(pack, {10.0f, 20.0f}, [&] { ++done; });
  ASSERT_EQ(f.granted.size(), 2u);
  EXPECT_EQ(f.granted[0], (std::pair<OB_Reward, std::string>{{"coins", 100}, "pack_completed"}));
  EXPECT_EQ(f.granted[1].first, (OB_Reward{"see_wrong", 1}));
  // The pack counts as collected as soon as the grants are requested, before either has landed, so
  // the same rewards cannot be offered again while they are on their way.
  EXPECT_TRUE(packs.IsPackRewardCollected(pack));
  // One completion for the pack, when its last reward has landed.
  f.pendingGrants[0]();
  EXPECT_EQ(done, 0);
  f.pendingGrants[1]();
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(packs.CheckIfNeedToCollectPackRewards());

  // A pack without rewards completes at once.
  packs.CollectRewards(MakePack("animals", 0), {}, [&] { ++done; });
  EXPECT_EQ(done, 2);
}

TEST(PacksDataHandlerTest, AnOwnedPackTheListDropsStaysListedAndPlayable) {
  PacksFixture f;
  f.ShipPack("animals", 1);
  f.ShipPack("gone", 2);
  f.purchasedPacks.SetItem(SystemLanguage::English, {"gone"});
  PacksDataHandler& packs = f.MakePacks({MakePack("animals", 100)});
  // The owned pack missing from the list is put in front of the configured ones, marked inactive.
  EXPECT_EQ(Categories(packs.AllPacks()), (std::vector<std::string>{"gone", "animals"}));
  ASSERT_TRUE(packs.GetPackById("gone"));
  EXPECT_FALSE(packs.GetPackById("gone")->Active);
  EXPECT_TRUE(packs.IsPackPurchased(*packs.GetPackById("gone")));
  // Its crosswords are still on the device, so they load although the configuration no longer
  // names the pack.
  EXPECT_TRUE(f.manager->LoadLevelData("gone", "gone_2"));
}

TEST(PacksDataHandlerTest, TheRandomPackPrefersPacksNotBoughtThenUnfinishedOnes) {
  PacksFixture f;
  f.ShipPack("a", 1);
  f.ShipPack("b", 1);
  PacksDataHandler& packs = f.MakePacks({MakePack("a", 0), MakePack("b", 0)});
  // LastRandom picks the last candidate.
  EXPECT_EQ(packs.GetRandomPack()->Category, "b");
  packs.MarkPurchased("b");
  // Only a is still not bought, so it is the single candidate.
  EXPECT_EQ(packs.GetRandomPack()->Category, "a");
  packs.MarkPurchased("a");
  // Nothing is left to buy, so the choice falls to the unfinished packs, a and b, and the last one
  // wins.
  EXPECT_EQ(packs.GetRandomPack()->Category, "b");
  packs.SetActivePack(std::string("b"));
  f.SolvePackLevel("b", "b_1");
  // With b solved, a is the only unfinished pack.
  EXPECT_EQ(packs.GetRandomPack()->Category, "a");
  f.SolvePackLevel("a", "a_1");
  // Both packs are bought and finished, so there is no candidate and the result is empty.
  EXPECT_FALSE(packs.GetRandomPack());
}

TEST(PacksDataHandlerTest, EachLanguageHasItsListAndItsPurchases) {
  PacksFixture f;
  f.ShipPack("animals", 1);
  f.ShipPack("tiere", 1);
  f.german.SetValue(PackDataArray{{MakePack("tiere", 0)}});
  PacksDataHandler& packs = f.MakePacks({MakePack("animals", 0)});
  packs.MarkPurchased("animals");
  f.language.SetValue(SystemLanguage::German);
  EXPECT_EQ(Categories(packs.AllPacks()), (std::vector<std::string>{"tiere"}));
  // Purchases are stored per language: animals was bought under English, so German starts with
  // none.
  EXPECT_TRUE(packs.GetPurchasedPacks().empty());
  // A language without a list of its own reads English's.
  f.language.SetValue(SystemLanguage::French);
  EXPECT_EQ(Categories(packs.AllPacks()), (std::vector<std::string>{"animals"}));
}

TEST(PacksDataHandlerTest, ARemoteListSkipsTheEntriesThatDoNotReadAndAnEmptyValueKeepsTheList) {
  PacksFixture f;
  f.ShipPack("animals", 1);
  f.ShipPack("food", 1);
  PacksDataHandler& packs = f.MakePacks({MakePack("animals", 0)});
  LogCapture logs;
  // Only the first entry reads: the second has text as its cost, the third is not an object and
  // the fourth has no category. The log messages below number entries from 1, so "pack entry 4" is
  // the one without a category.
  const std::string list = R"({"Data":[{"Category":"food","Cost":30},{"Category":"bad","Cost":"ten"},"x",{"Cost":5}]})";
  ASSERT_TRUE(f.remoteValues.ApplyFetched(nlohmann::json{{"packs_en", list}}.dump()));
  f.onFetch.Invoke(true);
  // The fetched list replaces the old one instead of adding to it. Animals disappears because it
  // was never bought; an owned pack would have stayed.
  EXPECT_EQ(Categories(packs.AllPacks()), (std::vector<std::string>{"food"}));
  EXPECT_EQ(packs.AllPacks()[0].Cost, 30);
  EXPECT_TRUE(logs.Contains("pack entry 2 skipped"));
  EXPECT_TRUE(logs.Contains("pack entry 4 skipped"));

  // A list that is not a list at all leaves the current one; so does an empty value.
  ASSERT_TRUE(f.remoteValues.ApplyFetched(nlohmann::json{{"packs_en", "[1,2]"}}.dump()));
  f.onFetch.Invoke(true);
  EXPECT_EQ(Categories(packs.AllPacks()), (std::vector<std::string>{"food"}));
  ASSERT_TRUE(f.remoteValues.ApplyFetched(nlohmann::json{{"packs_en", ""}}.dump()));
  f.onFetch.Invoke(true);
  EXPECT_EQ(Categories(packs.AllPacks()), (std::vector<std::string>{"food"}));
}

TEST(PacksDataHandlerTest, PlayingAPackCrosswordOwnsThePackAndMovesItToTheFront) {
  PacksFixture f;
  f.ShipPack("a", 1);
  f.ShipPack("b", 1);
  f.ShipPack("c", 1);
  PacksDataHandler& packs = f.MakePacks({MakePack("a", 0), MakePack("b", 0), MakePack("c", 0)});
  packs.MarkPurchased("a");
  packs.MarkPurchased("b");
  // A free pack is owned from its first crossword on.
  packs.SetActivePack(std::string("c"));
  ASSERT_TRUE(f.manager->LoadLevelData("c", "c_1"));
  f.manager->LoadGameScreen();
  // A newly owned pack joins at the end, so c follows a and b.
  EXPECT_EQ(packs.GetPurchasedPacks(), (std::vector<std::string>{"a", "b", "c"}));
  packs.SetActivePack(std::string("b"));
  ASSERT_TRUE(f.manager->LoadLevelData("b", "b_1"));
  // An owned pack moves to the front when its crossword is loaded, and the others keep their
  // order: a, b, c becomes b, a, c.
  EXPECT_EQ(packs.GetPurchasedPacks(), (std::vector<std::string>{"b", "a", "c"}));
}

TEST(PacksDataHandlerTest, AGameInProgressReopensWithItsPackEvenWhenItsCategoryIsWrittenOtherwise) {
  PacksFixture f;
  // Shipped under "wildlife", but the crosswords themselves say "category_wildlife", so the two
  // spellings disagree on purpose.
  f.ShipPack("wildlife", 2, "category_wildlife");
  PacksDataHandler& packs = f.MakePacks({MakePack("wildlife", 0)});
  RemoteLevelsConfig config;
  config.Container.entries.push_back({"ThemedPack", RemoteLevelPack{}});
  config.Container.entries.back().second.Category.entries.push_back({"wildlife", {}});
  f.remote->SetRemoteLevelsConfig(config);
  ASSERT_TRUE(f.manager->LoadLevelData("wildlife", "wildlife_1"));
  std::shared_ptr<GameLevelData> game = f.manager->GetActiveGameData("wildlife_1");
  ASSERT_TRUE(game);
  // The saved game carries the crossword's own spelling, which matches no pack id, so reopening
  // cannot simply use it to look up the pack.
  EXPECT_EQ(game->C, "category_wildlife");
  // Without this the pack could still be active from before, and the last check would prove
  // nothing about reopening.
  packs.SetActivePack(Pack{});
  EXPECT_TRUE(f.manager->LoadLevelAndShowGame(*game));
  EXPECT_EQ(packs.ActivePackCategory(), "wildlife");
}

TEST(PacksListAreasTest, OwnedPacksKeepTheTwoLastPlayedFirstAndOffersSplitIntoCalendarAndPremium) {
  PacksFixture f;
  for (const char* c : {"a", "b", "c", "d", "free", "monday_Pack", "premium"}) f.ShipPack(c, 2);
  PacksDataHandler& packs = f.MakePacks({MakePack("a", 10), MakePack("b", 10), MakePack("c", 10), MakePack("d", 10),
                                         MakePack("free", 0), MakePack("monday_Pack", 10), MakePack("premium", 10)});
  for (const char* c : {"a", "b", "c", "d"}) packs.MarkPurchased(c);
  // d half done, c all done: after the two kept in front (a, b), c then d.
  f.SolvePackLevel("c", "c_1");
  f.SolvePackLevel("c", "c_2");
  f.SolvePackLevel("d", "d_1");
  // Playing a crossword moves its pack to the front of the purchases, so the order is written
  // again after the solving to make a and b the first two.
  f.purchasedPacks.SetItem(SystemLanguage::English, {"a", "b", "d", "c"});
  const CategoriesData categories(nlohmann::json{{"NewCalendar", {{"Monday", "monday"}}}}, nullptr);
  const PacksListAreas areas = BuildPacksListAreas(packs, categories);
  // The first two owned packs keep their places, d follows with one of its two crosswords solved,
  // and free belongs here without ever being bought, because it costs nothing.
  EXPECT_EQ(Categories(areas.played), (std::vector<std::string>{"a", "b", "d", "free"}));
  EXPECT_EQ(Categories(areas.completed), (std::vector<std::string>{"c"}));
  // Both offers cost 10 and are not owned. The calendar table tells them apart: its Monday name
  // "monday" makes "monday_Pack" a calendar pack.
  EXPECT_EQ(Categories(areas.calendar), (std::vector<std::string>{"monday_Pack"}));
  EXPECT_EQ(Categories(areas.premium), (std::vector<std::string>{"premium"}));
}

// The welcome packs, in priority order: an inactive entry, one naming no pack and one without an
// id are passed over; the first one on offer is unlocked free, once, and offered until finished.
TEST(PacksDataHandlerTest, TheFirstWelcomePackOnOfferIsUnlockedFreeUntilItIsCompleted) {
  PacksFixture f;
  f.ShipPack("animals", 1);
  f.ShipPack("wildlife", 1);
  PacksDataHandler& packs = f.MakePacks({MakePack("animals", 100), MakePack("wildlife", 250)});
  EventCounter purchases(packs.onPackPurchased);
  // The only usable entry comes last, so the offer can be reached only by passing over the three
  // before it.
  const auto welcome = nlohmann::json::parse(R"({"packs":[{"isActive":false,"packId":"animals"},
      {"isActive":true,"packId":"nowhere"},{"isActive":true},{"isActive":true,"packId":"wildlife"}]})")
                           .get<WelcomePacks>();

  // Refreshing does the unlocking as well. Wildlife costs 250 and the player has 200 coins, so it
  // could not have been bought, and the balance stays untouched.
  WelcomePackOffer offer = RefreshWelcomePack(welcome, packs);
  ASSERT_TRUE(offer.active);
  EXPECT_EQ(offer.pack->Category, "wildlife");
  EXPECT_EQ(f.coinsResource.Value(), 200);
  EXPECT_EQ(f.purchasedPacks.Item(SystemLanguage::English), (std::vector<std::string>{"wildlife"}));
  // A second refresh still offers the pack, now owned but unfinished, and raises no second
  // purchase event.
  EXPECT_TRUE(RefreshWelcomePack(welcome, packs).active);
  EXPECT_EQ(purchases.count, 1) << "unlocked once";

  f.SolvePackLevel("wildlife", "wildlife_1");
  offer = RefreshWelcomePack(welcome, packs);
  EXPECT_FALSE(offer.active) << "a finished welcome pack is no longer shown";
  // When no entry can be offered the result is inactive, rather than an error.
  EXPECT_FALSE(RefreshWelcomePack(WelcomePacks{{{true, "nowhere"}}}, packs).active);
  // A value of the wrong type makes the whole read throw, unlike an entry with no packId, which is
  // read and then passed over.
  EXPECT_THROW((void)nlohmann::json::parse(R"({"packs":[{"isActive":"yes"}]})").get<WelcomePacks>(), SerializationError);
}

}  // namespace
}  // namespace cw::test
