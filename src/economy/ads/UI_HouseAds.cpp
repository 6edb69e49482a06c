/*
 * Draws the house advertisements: a banner and two full-screen cards, one of them with a reward
 * countdown. OnCreate builds all three hidden; the Show methods, which need those nodes, only fill
 * and activate them, and keep the creative so that a language change can fill them again. The
 * cards share a single _onClose callback, so one is up at a time. The close button and Back both
 * go through Close, which hides the cards before it calls back.
 */
#include "economy/ads/UI_HouseAds.h"

#include "board/ScreenLook.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace cw {

namespace {

constexpr float kPanelWidth = 440.0f;
constexpr float kPanelHeight = 560.0f;
constexpr float kCloseSize = 56.0f;

// A colour string that FromHex cannot turn into a colour falls back to the accent colour.
Color CreativeColour(const HouseAdCreative& creative) {
  return Color::FromHex(creative.colour).value_or(look::kAccent);
}

// Replaces the first {0} only: "in {0} s" with 5 gives "in 5 s". A format without the placeholder
// comes back unchanged.
std::string WithSeconds(std::string format, int seconds) {
  auto at = format.find("{0}");
  if (at != std::string::npos) format.replace(at, 3, std::to_string(seconds));
  return format;
}

// A small "Ad" badge, as every advertisement carries.
Text& AddBadge(Node& parent, const std::string& label, RectF rect) {
  Node& badge = look::Place(parent, "AdLabel", rect);
  badge.AddComponent<Image>(Color::Rgba(0x00000055), ImageShape::RoundedRectangle, rect.h / 2.0f);
  Node& text = look::Place(badge, "Text", {0.0f, 0.0f, rect.w, rect.h});
  Text& label_ = text.AddComponent<Text>(label, look::Style("Bold", 16, TextAlign::Center), Color::White());
  label_.SetAutoSize(10);
  return label_;
}

void ShowIcon(Image& icon, const std::string& sprite) {
  // The icon node is reused, so an empty sprite hides it; otherwise the picture of the creative
  // before would stay.
  icon.GetNode().SetActive(!sprite.empty());
  if (!sprite.empty()) icon.SetSprite(sprite);
}

}  // namespace

// Without a localisation system the given texts stay as they are and creatives show their own
// title and line.
UI_HouseAds& UI_HouseAds::Create(Node& parent, Texts texts) {
  Node& node = parent.CreateChild("HouseAds");
  node.Stretch();
  return node.AddComponent<UI_HouseAds>(std::move(texts));
}

UI_HouseAds& UI_HouseAds::Create(Node& parent, const LocalizationSystem& localization) {
  Node& node = parent.CreateChild("HouseAds");
  node.Stretch();
  return node.AddComponent<UI_HouseAds>(ReadTexts(localization), &localization);
}

UI_HouseAds::Texts UI_HouseAds::ReadTexts(const LocalizationSystem& localization) {
  // The values fill Texts by position, so their order has to follow the order of its members.
  return {localization.Localize("ad_label"), localization.Localize("reward_in"), localization.Localize("reward_earned")};
}

// For a creative with the id "demo" and the field "title" the key is house_ad_demo_title; when the
// system has no such key, the creative's own text is used.
std::string UI_HouseAds::CreativeText(const HouseAdCreative& creative, std::string_view field,
                                      const std::string& own) const {
  if (!_localization) return own;
  std::string key = "house_ad_" + creative.id + "_";
  key += field;
  return _localization->Find(key).value_or(own);
}

// Subscribed only when a localisation system was given, so _localization is set here. Parts
// without a current creative are skipped, as their next Show fills them in the new language; the
// badges are written only when built and here, so all of them change now.
void UI_HouseAds::OnLanguageChanged(SystemLanguage) {
  _texts = ReadTexts(*_localization);
  for (Text* badge : _badges) badge->SetText(_texts.adLabel);
  if (_bannerCreative) FillBanner();
  if (_interstitialCreative) Fill(_interstitial, *_interstitialCreative);
  if (_rewardedCreative) {
    Fill(_rewarded, *_rewardedCreative);
    SetRewardedCountdown(_secondsLeft);
  }
}

void UI_HouseAds::OnCreate() {
  using namespace look;
  Node& root = GetNode();
  if (_localization) _localization->onLanguageChanged.Subscribe(this, &UI_HouseAds::OnLanguageChanged);

  // The banner hangs from the bottom edge, whatever the canvas height, as wide as the phone's
  // canvas in the middle of a wider one.
  Node& banner = root.CreateChild("AdBanner");
  banner.SetAnchors({0.5f, 1.0f}, {0.5f, 1.0f});
  banner.SetPivot({0.5f, 1.0f});
  banner.SetSizeDelta({kCanvasWidth, kBannerHeight});
  banner.SetAnchoredPosition({0.0f, 0.0f});
  banner.SetSortingOrder(kBannerSortingOrder);
  _bannerPanel = &banner.AddComponent<Image>(kAccent);
  Node& icon = Place(banner, "Icon", {16.0f, 14.0f, 44.0f, 44.0f});
  _bannerIcon = &icon.AddComponent<Image>(std::string("star"));
  Node& title = Place(banner, "Title", {76.0f, 8.0f, kCanvasWidth - 160.0f, 32.0f});
  _bannerTitle = &title.AddComponent<Text>("", Style("Bold", 22, TextAlign::Left), Color::White());
  Node& line = Place(banner, "Line", {76.0f, 38.0f, kCanvasWidth - 160.0f, 26.0f});
  _bannerLine = &line.AddComponent<Text>("", Style("Regular", 16, TextAlign::Left), kSoftWhite);
  _bannerLine->SetAutoSize(12);
  _badges.push_back(&AddBadge(banner, _texts.adLabel, {kCanvasWidth - 64.0f, 22.0f, 48.0f, 28.0f}));
  banner.SetActive(false);
  _banner = &banner;

  _interstitial = BuildCard("AdInterstitial", false);
  _rewarded = BuildCard("AdRewarded", true);
}

// Builds one hidden card below this node and returns pointers to the parts that later calls fill.
// The countdown text is created only for the rewarded card, so SetRewardedCountdown works on that
// card alone.
UI_HouseAds::Card UI_HouseAds::BuildCard(const char* name, bool rewarded) {
  using namespace look;
  Card card;
  Node& node = GetNode().CreateChild(name);
  node.Stretch();
  node.SetSortingOrder(kCardSortingOrder);
  // The backdrop catches every tap outside the panel: nothing below can be pressed.
  Node& backdrop = node.CreateChild("Backdrop");
  backdrop.Stretch();
  backdrop.AddComponent<Image>(Color::Rgba(0x07142CE0));

  Node& panel = node.CreateChild("Panel");
  panel.SetSize({kPanelWidth, kPanelHeight});
  card.panel = &panel.AddComponent<Image>(kAccent, ImageShape::RoundedRectangle, 32.0f);
  card.panel->SetDropEdge(8.0f, kCardShadow);
  _badges.push_back(&AddBadge(panel, _texts.adLabel, {24.0f, 24.0f, 48.0f, 28.0f}));
  // Centred by arithmetic: (440 - 140) / 2 leaves 150 on either side of the icon.
  Node& icon = Place(panel, "Icon", {(kPanelWidth - 140.0f) / 2.0f, 90.0f, 140.0f, 140.0f});
  card.icon = &icon.AddComponent<Image>(std::string("star"));
  Node& title = Place(panel, "Title", {24.0f, 260.0f, kPanelWidth - 48.0f, 56.0f});
  card.title = &title.AddComponent<Text>("", Style("Black", 40, TextAlign::Center), Color::White());
  card.title->SetAutoSize(24);
  Node& line = Place(panel, "Line", {36.0f, 330.0f, kPanelWidth - 72.0f, 96.0f});
  TextStyle lineStyle = Style("Regular", 24, TextAlign::Center);
  lineStyle.wrap = true;
  card.line = &line.AddComponent<Text>("", lineStyle, Color::White());
  card.line->SetAutoSize(16);
  if (rewarded) {
    Node& countdown = Place(panel, "AdCountdown", {24.0f, 460.0f, kPanelWidth - 48.0f, 48.0f});
    card.countdown = &countdown.AddComponent<Text>("", Style("Bold", 28, TextAlign::Center), Color::White());
    Node& play = Place(panel, "Play", {84.0f, 24.0f, 36.0f, 28.0f});
    play.AddComponent<Image>(std::string("ad_white"));
  }

  // Sits 16 units in from the panel's top and right edges: 440 - 56 - 16 gives x 368.
  Node& close = Place(panel, "AdClose", {kPanelWidth - kCloseSize - 16.0f, 16.0f, kCloseSize, kCloseSize});
  auto& closeImage = close.AddComponent<Image>(Color::Rgba(0xFFFFFFE6), ImageShape::Ellipse);
  closeImage.SetRaycastPadding(8.0f);
  auto& closeButton = close.AddComponent<Button>();
  closeButton.SetTargetGraphic(&closeImage);
  // Close does not look at the countdown, so the button also works while seconds are left.
  closeButton.onClick.Subscribe(this, &UI_HouseAds::Close);
  Node& cross = Place(close, "Label", {0.0f, 0.0f, kCloseSize, kCloseSize});
  cross.AddComponent<Text>("\xC3\x97", Style("Bold", 34, TextAlign::Center), kInk);  // U+00D7, the multiplication sign

  node.SetActive(false);
  card.node = &node;
  return card;
}

void UI_HouseAds::Fill(Card& card, const HouseAdCreative& creative) {
  card.panel->SetColor(CreativeColour(creative));
  ShowIcon(*card.icon, creative.sprite);
  card.title->SetText(CreativeText(creative, "title", creative.title));
  card.line->SetText(CreativeText(creative, "line", creative.line));
}

// Needs _bannerCreative to be set: ShowBanner stores it first, and OnLanguageChanged checks it.
void UI_HouseAds::FillBanner() {
  const HouseAdCreative& creative = *_bannerCreative;
  _bannerPanel->SetColor(CreativeColour(creative));
  ShowIcon(*_bannerIcon, creative.sprite);
  _bannerTitle->SetText(CreativeText(creative, "title", creative.title));
  _bannerLine->SetText(CreativeText(creative, "line", creative.line));
}

void UI_HouseAds::ShowBanner(const HouseAdCreative& creative) {
  _bannerCreative = creative;
  FillBanner();
  _banner->SetActive(true);
}

void UI_HouseAds::HideBanner() {
  _banner->SetActive(false);
  // Forgotten here, so a language change does not fill a hidden banner.
  _bannerCreative.reset();
}

void UI_HouseAds::ShowInterstitial(const HouseAdCreative& creative, std::function<void()> onClose) {
  if (_onClose) Close();  // one card at a time: the one up is closed first
  // A card shown with an empty callback leaves _onClose empty and so skips Close above; the other
  // card is therefore hidden here as well.
  _rewarded.node->SetActive(false);
  _interstitialCreative = creative;
  Fill(_interstitial, creative);
  _interstitial.node->SetActive(true);
  // Stored only after Close has called the callback of the card before, so the new one is not
  // called for the old card.
  _onClose = std::move(onClose);
}

void UI_HouseAds::ShowRewarded(const HouseAdCreative& creative, int seconds, std::function<void()> onClose) {
  if (_onClose) Close();
  _interstitial.node->SetActive(false);
  _rewardedCreative = creative;
  Fill(_rewarded, creative);
  SetRewardedCountdown(seconds);
  _rewarded.node->SetActive(true);
  _onClose = std::move(onClose);
}

// Does no counting: the caller passes the seconds left each time. With 5 the text is reward_in
// with 5 put in; at 0 or below it is reward_earned. The number is kept so that OnLanguageChanged
// can write the same state again.
void UI_HouseAds::SetRewardedCountdown(int secondsLeft) {
  _secondsLeft = secondsLeft;
  _rewarded.countdown->SetText(secondsLeft > 0 ? WithSeconds(_texts.rewardIn, secondsLeft) : _texts.rewardEarned);
}

void UI_HouseAds::Close() {
  _interstitial.node->SetActive(false);
  _rewarded.node->SetActive(false);
  _interstitialCreative.reset();
  _rewardedCreative.reset();
  // Moved out first: the service may show the next card from inside the callback.
  auto onClose = std::move(_onClose);
  // A moved-from std::function may still hold something, so it is emptied explicitly; the Show
  // methods take a set _onClose to mean that a card is up.
  _onClose = nullptr;
  if (onClose) onClose();
}

// The result tells the caller whether the press was used; with no card up nothing changes and the
// caller can act on it.
bool UI_HouseAds::Back() {
  if (!CardShown()) return false;
  Close();
  return true;
}

void UI_HouseAds::OnDestroy() {
  if (_localization) _localization->onLanguageChanged.Unsubscribe(this, &UI_HouseAds::OnLanguageChanged);
  // A card still open reports its end here, so whoever waits for the callback hears of it. This
  // does not go through Close, which would touch the card nodes during teardown.
  auto onClose = std::move(_onClose);
  _onClose = nullptr;
  if (onClose) onClose();
}

}  // namespace cw
