/*
 * Builds a machine screen, keeps its displays and button panel current, and turns presses into
 * bets, help pages and new hands. Start finds the widgets, takes the machine from the app root,
 * sets up the reel view and bonus screens, and only then raises ready_, which Update waits for.
 * After that the panel's callback drives everything through OnButtonClick, and OnPlayClick either
 * starts SpinRoutine or speeds up what is running. The flags animating, stopAnimating and
 * isHelping are shared with the sequence routines and decide what a press means. The machine's
 * SlotData holds bet, lines and jackpots; the texts are refreshed from it.
 */
#include "screens/game_ctrl.h"

#include <array>
#include <string>

#include "bonus_screens/bonus_ctrl.h"
#include "engine/slot_machine.h"
#include "platform/app/app.h"
#include "platform/app/widgets.h"
#include "platform/log.h"
#include "reels/slot_ctrl.h"
#include "reels/slot_ctrl_config.h"
#include "screens/screen_text.h"
#include "shell/ads_ctrl.h"
#include "shell/app_services.h"
#include "shell/buttons_ctrl.h"
#include "shell/dont_destroy.h"
#include "shell/game01_audio.h"
#include "shell/game04_audio.h"
#include "shell/language.h"
#include "shell/resources_ctrl.h"
#include "shell/settings.h"
#include "shell/text_lang.h"
#include "simulator/simulator_session.h"

namespace fr {

namespace {

// The index is the button id, in the order OnButtonClick handles them: help, bet max, bet, lines.
// Each entry packs the wordings of one label, separated by bars, for Tr to choose from.
constexpr std::array<const char*, 4> kCommonLabels = {
    "TABLE|TABELA|TABELA",
    "BET\nMAX|APOSTA\nMÁXIMA|APUESTA\nMAXIMA",
    "BET|APOSTA|APUESTA",
    "LINES|LINHAS|LINEAS",
};
constexpr const char* kPaidPrefix = "PAID: |PAGO :|PAGO: ";

// The clips of the sound players by field name.
template <class Player>
struct NamedClip {
  // Pairs a name with a pointer to member, so one constant table serves whichever player object
  // Lookup is given.
  std::string_view name;
  Clip Player::*clip;
};

// The last entry has no member pointer; Lookup passes over it.
constexpr std::array<NamedClip<GameAudio>, 10> kCommonClips{{
    {"sndMenuButton", &GameAudio::sndMenuButton},
    {"sndPay", &GameAudio::sndPay},
    {"sndSpin", &GameAudio::sndSpin},
    {"sndLine", &GameAudio::sndLine},
    {"sndBet", &GameAudio::sndBet},
    {"sndBetMax", &GameAudio::sndBetMax},
    {"sndHelp", &GameAudio::sndHelp},
    {"sndBnJackpotWin", &GameAudio::sndBnJackpotWin},
    {"sndNoCredit", &GameAudio::sndNoCredit},
    {"", nullptr},
}};

constexpr std::array<NamedClip<Game01Audio>, 17> kGame01Clips{{
    {"sndRolStop", &Game01Audio::sndRolStop},
    {"sndBn1Move", &Game01Audio::sndBn1Move},
    {"sndBn1Win", &Game01Audio::sndBn1Win},
    {"sndBn1Lose", &Game01Audio::sndBn1Lose},
    {"sndBn1Music", &Game01Audio::sndBn1Music},
    {"sndBn2Music", &Game01Audio::sndBn2Music},
    {"sndBn2Win", &Game01Audio::sndBn2Win},
    {"sndBn2Bonus", &Game01Audio::sndBn2Bonus},
    {"sndBn3Music", &Game01Audio::sndBn3Music},
    {"sndBn3Win", &Game01Audio::sndBn3Win},
    {"sndBn4Music", &Game01Audio::sndBn4Music},
    {"sndBn5Music", &Game01Audio::sndBn5Music},
    {"sndBn6Music", &Game01Audio::sndBn6Music},
    {"sndBn6Hit1", &Game01Audio::sndBn6Hit1},
    {"sndBn6Hit2", &Game01Audio::sndBn6Hit2},
    {"sndSenaChange", &Game01Audio::sndSenaChange},
    {"sndSenaWin", &Game01Audio::sndSenaWin},
}};

// sndRolStop is absent because this player keeps a list under that name, which a single-clip
// member pointer cannot express; ClipNamed handles it separately.
constexpr std::array<NamedClip<Game04Audio>, 12> kGame04Clips{{
    {"sndGoBonus", &Game04Audio::sndGoBonus},
    {"sndGoBonus2", &Game04Audio::sndGoBonus2},
    {"sndBn1Race", &Game04Audio::sndBn1Race},
    {"sndBn1Shot", &Game04Audio::sndBn1Shot},
    {"sndBn1Win", &Game04Audio::sndBn1Win},
    {"sndBn1Lose", &Game04Audio::sndBn1Lose},
    {"sndBn1Picture", &Game04Audio::sndBn1Picture},
    {"sndBn1Restart", &Game04Audio::sndBn1Restart},
    {"sndBn2Music", &Game04Audio::sndBn2Music},
    {"sndBn2Open", &Game04Audio::sndBn2Open},
    {"sndBn2WinBig", &Game04Audio::sndBn2WinBig},
    {"sndBn2WinSmall", &Game04Audio::sndBn2WinSmall},
}};

template <class Player, size_t N>
const Clip* Lookup(const Player& player, const std::array<NamedClip<Player>, N>& table,
                   std::string_view name) {
  // The member pointer is tested before the name, so an entry without one is never dereferenced.
  // The first match wins, and the returned pointer refers into the player, so it is valid only as
  // long as the player is.
  for (const auto& entry : table)
    if (entry.clip && entry.name == name) return &(player.*entry.clip);
  return nullptr;
}

}  // namespace

// The decimal character starts as the profile's and Start may replace it by language. The profile
// is kept by reference, so it must outlive the screen.
GameCtrl::GameCtrl(const GameScreenProfile& p) : commaChar(1, p.commaAtConstruction), profile(p) {}

GameCtrl::~GameCtrl() = default;

void GameCtrl::SetText(Text* text, std::string value) const {
  // Widgets that were not found are null, and updates to them are dropped here, which lets callers
  // write to optional texts without checking.
  if (text) text->text = std::move(value);
}

// Searches the clips every player has, then those of the player's actual type. The result is a
// reference, so a miss returns the static empty clip, which stays valid after the call.
const Clip& GameCtrl::ClipNamed(std::string_view name) const {
  static const Clip none;
  if (!audioCtrl) return none;
  if (const Clip* c = Lookup(*audioCtrl, kCommonClips, name)) return *c;
  if (const auto* a01 = dynamic_cast<const Game01Audio*>(audioCtrl))
    if (const Clip* c = Lookup(*a01, kGame01Clips, name)) return *c;
  if (const auto* a04 = dynamic_cast<const Game04Audio*>(audioCtrl)) {
    // An empty list yields the empty clip, since front() on it would be undefined.
    if (name == "sndRolStop") return a04->sndRolStop.empty() ? none : a04->sndRolStop.front();
    if (const Clip* c = Lookup(*a04, kGame04Clips, name)) return *c;
  }
  return none;
}

void GameCtrl::PlayClip(std::string_view name, float volume) const {
  if (audioCtrl) audioCtrl->PlayClip(ClipNamed(name), volume);
}

void GameCtrl::FillReelConfig(SlotCtrlConfig& config) const {
  // Without a root the config is left exactly as the caller passed it.
  ResourcesCtrl* res = dontDestroy ? dontDestroy->resources.get() : nullptr;
  if (!res) return;
  // Only CLASSIC supplies slow spin pictures. ANIMATED fills icons2D in place of icons and
  // backsBlink and also switches lineAnimeMode.
  switch (profile.reels) {
    case ReelSprites::CLASSIC:
      config.icons = res->game01->icons;
      config.backsBlink = res->game01->backsBlink;
      config.spins = res->game01->spins;
      config.spinsSlow = res->game01->spins2;
      break;
    case ReelSprites::GAME2:
      config.icons = res->game02->icons;
      config.backsBlink = res->game02->backsBlink;
      config.spins = res->game02->spins;
      break;
    case ReelSprites::GAME3:
      config.icons = res->game03->icons;
      config.backsBlink = res->game03->backsBlink;
      config.spins = res->game03->spins;
      break;
    case ReelSprites::ANIMATED:
      config.icons2D.assign(res->game04->icons.begin(), res->game04->icons.end());
      config.spins = res->game04->spins;
      config.lineAnimeMode = 1;
      break;
  }
}

// ------------------------------------------------------------------------------ creation

void GameCtrl::Start() {
  const std::pair<const char*, const void*> required[] = {{"display", display},
                                                          {"helpPagesObj", helpPagesObj},
                                                          {"jackpotWinObj", jackpotWinObj},
                                                          {"bonusHolder", bonusHolder},
                                                          {"slotCtrl", slotCtrl},
                                                          {"audioCtrl", audioCtrl},
                                                          {"buttonsCtrl", buttonsCtrl},
                                                          {"interstitialObj", interstitialObj}};
  bool complete = true;
  // Every missing reference is logged before Start gives up, so one run shows the whole list
  // instead of just the first gap.
  for (const auto& [name, ref] : required) {
    if (ref) continue;
    GetLog().Write(GetNode().Path() + ": " + std::string(profile.name) + " has no " + name);
    complete = false;
  }

  // 1. The ad state's progress marks.
  if (profile.adLog && AdsCtrl::data) GetLog().Write("AD: " + AdsCtrl::data->debugMessage);

  // 2. Labels and the decimal character by the language.
  const bool english = Language::GetLanguageId() == Language::ENGLISH;
  // Outside English the first two steps both switch to a comma; in English the character given at
  // construction stays. Only LABELS_AND_COMMA touches the overlay and the background.
  switch (profile.language) {
    case LanguageStep::LABELS_AND_COMMA:
      if (!english) {
        if (labels) labels->Hide();
        commaChar = ",";
      } else {
        if (backImage && noLabels) backImage->sprite = noLabels;
        if (labels) labels->Show();
      }
      break;
    case LanguageStep::COMMA_ONLY:
      if (!english) commaChar = ",";
      break;
    case LanguageStep::NOTHING:
      break;
  }

  // 3.
  GetObjects();

  // 4. The root, and this screen's machine from it.
  dontDestroy = DontDestroy::Get(dontDestroyTemplate);
  // Without a root, slot stays null and the check below ends Start, which is why later steps use
  // dontDestroy unchecked.
  if (dontDestroy) {
    adsCtrl = dontDestroy->adsCtrl;
    slot = dontDestroy->Machine(profile.gameID);
  }
  // A simulator screen plays a machine and wallet of its own: the player's stay as they were.
  if (slot && simulator && simulator->ActiveSelf()) slot = MakeSimulatorMachine();
  if (!slot || !slot->GetConfig()) {
    GetLog().Write(GetNode().Path() + ": " + std::string(profile.name) + " has no machine " +
                   std::string(profile.gameID));
    complete = false;
  }
  if (!complete) {
    // Without its machine or its panel the screen cannot play; it stays as built.
    enabled = false;
    // ready_ is still false here, so Update never reaches ShowSaveState, which needs a machine.
    return;
  }
  // The bonus pictures of this game are drawn the first time one of its screens opens.
  switch (profile.reels) {
    // Has to come before GetBonus, which hands these same resources to the bonus screens.
    case ReelSprites::CLASSIC:
      dontDestroy->resources->game01->LoadBonuses();
      break;
    case ReelSprites::GAME2:
      dontDestroy->resources->game02->LoadBonuses();
      break;
    case ReelSprites::GAME3:
      dontDestroy->resources->game03->LoadBonuses();
      break;
    case ReelSprites::ANIMATED:
      dontDestroy->resources->game04->LoadBonuses();
      break;
  }

  // 5. The panel reports here.
  buttonsCtrl->Init();
  buttonsCtrl->SetCallBack([this](int id) { OnButtonClick(id); });

  // 6.
  if (simulator && simulator->ActiveSelf()) {
    SetButtonSimulator(false);
    slot->SetSimulator(true);
  } else {
    SetButtonsBet();
  }

  // 7, 8. The reel view with the game's sprites, showing the machine's last grid at rest.
  quickSpin = Settings::Current().quickSpin;
  reduceMotion = Settings::Current().reduceMotion;
  SlotCtrlConfig config;
  FillReelConfig(config);
  // Set after FillReelConfig and before Init, so the longer blink is part of the config the reel
  // view receives.
  if (reduceMotion) config.minBlinkTime = kCalmBlink;
  SlotData& data = slot->GetData();
  slotCtrl->Init(config, slot->GetConfig()->GetLineMax());
  slotCtrl->SetIcons(data.slot);
  slotCtrl->ClearIconsState();

  // 9.
  if (profile.creationOrder == CreationOrder::LINES_BONUS_DISPLAY) {
    // Both branches run the same three steps; the profile only chooses whether the display is
    // filled last or first.
    slotCtrl->SetLineCount(data.lines, 0);
    GetBonus(dontDestroy->resources.get(), slot);
    UpdateDisplay();
  } else {
    UpdateDisplay();
    slotCtrl->SetLineCount(data.lines, 0);
    GetBonus(dontDestroy->resources.get(), slot);
  }
  audioCtrl->PlayMusic(audioCtrl->sndMusic);
  ready_ = true;
  ShowSaveState();

  // A bonus left open when the game last stopped goes on where it was; its end pays the hand.
  const SlotState state = slot->GetData().state;
  if (state >= SlotState::BONUS1 && state <= SlotState::BONUS9 && slot->GetResult()) {
    // Raised before GoToBonus because that call starts PayPrizeRoutine directly when no screen
    // serves the state, and the routine ends by clearing the flag. Until then bet and line presses
    // are ignored.
    animating = true;
    GoToBonus(state);
  }
}

void GameCtrl::Update(float dt) {
  (void)dt;
  if (ready_) ShowSaveState();
}

void GameCtrl::ShowSaveState() {
  const bool failing = slot->SaveFailing();
  // Acts only when the state changes, so the store notice is taken once per failure period and not
  // on each frame.
  if (failing == saveNoticeShown_) return;
  saveNoticeShown_ = failing;
  SetText(txtSaveNotice, failing ? Tr(AppServices::Current().TakeStoreNotice()) : "");
}

namespace {
// The text widget at a child path, or nullptr with a log line naming what is missing.
Text* TextAt(Node* parent, std::initializer_list<int> path) {
  if (!parent) return nullptr;
  Node* n = parent->Child(path);  // logs a missing child with its path
  if (!n) return nullptr;
  if (!n->GetText())
    if (App* app = n->GetApp()) app->GetLog().Write(n->Path() + " has no text");
  return n->GetText();
}
}  // namespace

void GameCtrl::GetDisplay() {
  txtCredit = TextAt(display, {0});
  txtPrize = TextAt(display, {1});
  txtBetTotal = TextAt(display, {2});
  txtBet = TextAt(display, {3});
  txtPaid = TextAt(display, {4});
  // Cleared first so that a second call does not append duplicates. A missing widget is stored as
  // null to keep index j on jackpot j: with two jackpots, children 5 and 6 become entries 0 and 1.
  txtJackpots.clear();
  for (int j = 0; j < profile.jackpotTexts; ++j) txtJackpots.push_back(TextAt(display, {5 + j}));
}

void GameCtrl::GetObjects() {
  GetDisplay();
  helpPages.clear();
  if (helpPagesObj)
    for (int p = 0; p < helpPagesObj->ChildCount(); ++p) {
      Node* page = helpPagesObj->Child(p);
      // Pages start hidden because OnHelpClick reads the current page from which one is active.
      page->Hide();
      helpPages.push_back(page);
    }
  if (jackpotWinObj) {
    jackpotWinObj->Hide();
    txtJackpotWin = TextAt(jackpotWinObj, {0});
  }
  if (simulator) {
    txtSimulator = TextAt(simulator, {0, 0});
    if (simulator->ActiveSelf()) SetText(txtSimulator, "SUMULATOR.");
  }
  if (interstitialObj) {
    txtInterstitial = TextAt(interstitialObj, {3});
    interstitialObj->Hide();
  }
}

void GameCtrl::GetBonus(ResourcesCtrl* resources, SlotMachine* machine) {
  // Entries without a working screen stay null, and GoToBonus then pays the hand instead of
  // waiting. The child number and the entry are independent, so holder order need not follow bonus
  // order; an entry must lie within the array's ten places.
  bonus.fill(nullptr);
  for (const BonusScreenSlot& s : profile.bonusScreens) {
    Node* holderChild = bonusHolder ? bonusHolder->Child(s.child) : nullptr;
    BonusCtrl* screen = holderChild ? holderChild->GetBehaviour<BonusCtrl>() : nullptr;
    if (holderChild && !screen) GetLog().Write(holderChild->Path() + " has no bonus screen");
    bonus[size_t(s.entry)] = screen;
  }
  for (BonusCtrl* screen : bonus) {
    if (!screen) continue;
    // The screen reports back through these two callbacks: OnBonusEnd goes on to the next bonus or
    // the payment, OnBonusSound plays by the profile's tables.
    screen->Init(
        resources, machine, buttonsCtrl, [this] { OnBonusEnd(); },
        [this](int b, int s) { OnBonusSound(b, s); });
    screen->GetNode().Hide();
  }
}

// ------------------------------------------------------------------------------- display

void GameCtrl::UpdateDisplay() {
  // Comes before the prize text is emptied: with prizeCountsDown this call writes "0" there, which
  // would otherwise stay on show between hands.
  UpdateCreditAndPaid(slot->GetCredit(), 0, 0);
  SetText(txtPrize, "");
  UpdateJackpotDisplay();
  UpdateBetDisplay();
}

void GameCtrl::UpdateCreditAndPaid(uint32_t credit, uint32_t paid, uint32_t prize) {
  SetText(txtCredit, std::to_string(credit));
  if (profile.prizeCountsDown) SetText(txtPrize, std::to_string(prize));
  // Zero shows as blank, so the paid text is empty until the first counting step of a payment.
  if (paid == 0)
    SetText(txtPaid, "");
  else
    SetText(txtPaid, (profile.paidPrefix ? Tr(kPaidPrefix) : std::string()) + std::to_string(paid));
}

void GameCtrl::UpdateBetDisplay() {
  const SlotData& data = slot->GetData();
  SetText(txtBet, std::to_string(data.bet));
  SetText(txtBetTotal, std::to_string(slot->GetPrice()));
  SetText(txtLines, std::to_string(data.lines));
  UpdateJackpotOpen();
}

void GameCtrl::UpdateJackpotDisplay() {
  const SlotData& data = slot->GetData();
  // Stops at the shorter of the two lists, as a screen may show fewer jackpots than the machine
  // holds. Stored values are hundredths of what JackpotString takes: 1234567 becomes 12345, shown
  // as 123,45 with a comma.
  for (size_t j = 0; j < txtJackpots.size() && j < data.jackpot.size(); ++j)
    SetText(txtJackpots[j], JackpotString(data.jackpot[j] / 100));
}

void GameCtrl::UpdateJackpotOpen() {
  const Color colour = slot->IsJackpotOpen() ? profile.jackpotOpen : profile.jackpotClosed;
  for (Text* t : txtJackpots)
    if (t) t->color = colour;
}

std::string GameCtrl::JackpotString(uint32_t value) const {
  std::string whole = std::to_string(value / 100);
  // Inserts a single point before the last three digits. Value 123456 gives whole "1234" and then
  // "1.234"; with cents 56 and a comma the result is "1.234,56". Cents up to 9 get a leading zero,
  // so 5 reads "05".
  if (profile.thousandsPoint && whole.size() >= 4) whole.insert(whole.size() - 3, ".");
  const uint32_t cents = value % 100;
  return whole + commaChar + (cents <= 9 ? "0" : "") + std::to_string(cents);
}

// ------------------------------------------------------------------------ button layouts

void GameCtrl::SetButtonsCommon4(bool enabled) {
  for (int id = 0; id < 4; ++id)
    buttonsCtrl->SetButtonState(id, Tr(kCommonLabels[size_t(id)]), enabled);
}

void GameCtrl::SetButtonsBet() {
  SetButtonsCommon4(true);
  buttonsCtrl->SetButtonState(4, Tr("PLAY|JOGAR|JUGAR"), true);
}

void GameCtrl::SetButtonsStop() {
  SetButtonsCommon4(false);
  // Button 4 stays enabled while the others are off, since its press is what reaches FastStop or
  // stopAnimating in OnPlayClick.
  buttonsCtrl->SetButtonState(4, Tr("STOP|PARAR|PARAR"), true);
}

void GameCtrl::SetButtonsPay() {
  SetButtonsCommon4(false);
  buttonsCtrl->SetButtonState(4, Tr("TAKE|PAGAR|PAGAR"), true);
}

void GameCtrl::SetButtonsJackpot() {
  SetButtonsCommon4(false);
  // All five buttons are off here; CountBanner brings button 4 back through SetButtonsPay once
  // enough steps are counted.
  buttonsCtrl->SetButtonState(4, Tr("WAIT|AGUARDE|ESPERE"), false);
}

// -------------------------------------------------------------------------------- presses

void GameCtrl::OnButtonClick(int id) {
  // In simulator mode all ids go to the other handler, so none of the betting code below runs on a
  // press.
  if (slot->IsSimulator()) {
    OnButtonClickSimulator(id);
    return;
  }
  switch (id) {
    case 0:
      OnHelpClick();
      break;
    case 1:
      OnBetMaxButton();
      break;
    case 2:
      OnBetUpButton();
      break;
    case 3:
      OnPlayLineUp();
      break;
    case 4:
      OnPlayClick();
      break;
    case ButtonsCtrl::EXIT_ID:
      if (profile.menuSound) audioCtrl->PlayButton({}, 0.5f);
      break;
    default:
      break;
  }
}

bool GameCtrl::InInterstitial() const {
  // The id is kept after the routine ends, so a nonzero value only says that a pause was once
  // started; the routine list tells whether it still runs.
  if (interstitial_ == 0) return false;
  App* app = GetApp();
  return app && app->Routines().IsRunning(interstitial_);
}

// One button, four meanings, tested in order: ignored during help, stops turning reels, starts a
// hand when idle, and otherwise cuts the current animation or counting short. The reels are tested
// before animating because that flag is also set while they spin.
void GameCtrl::OnPlayClick() {
  if (isHelping) return;
  if (slotCtrl->IsSpinning()) {
    audioCtrl->PlayButton({}, 1);
    slotCtrl->FastStop();
    return;
  }
  if (!animating) {
    // A press while the pause counts down would start a second one.
    if (InInterstitial()) return;
    if (AdsCtrl::IsHandToInterstitial() && AdsCtrl::HasInterstitial()) {
      // This press is spent on the pause: the routine does not start a hand afterwards, so the
      // player presses again to play.
      interstitial_ = StartRoutine("InterstitialRoutine", InterstitialRoutine());
      return;
    }
    audioCtrl->PlayButton({}, 0.5f);
    // The last hand's animation and prize texts are cleared before Play replaces the data they
    // came from.
    slotCtrl->AnimePrizeStop();
    UpdateDisplay();
    // A nonzero result means no hand was started. animating is still false, so the player can
    // change the bet or press again, and the interstitial pool is not advanced.
    if (slot->Play() != 0) {
      slotCtrl->SetIcons(slot->GetData().slot);
      audioCtrl->PlayClip(audioCtrl->sndNoCredit);
      return;
    }
    StartRoutine("SpinRoutine", SpinRoutine());
    AdsCtrl::IntestitialPoolAdd(1);
    return;
  }
  audioCtrl->PlayButton({}, 1);
  // Read by the prize hold, the banner counting and the payment, which then finish early; the
  // sequence lowers it again between phases so one press does not skip them all.
  stopAnimating = true;
}

void GameCtrl::OnHelpClick() {
  // Each press moves one page on. With three pages, presses one to three show pages 0, 1 and 2,
  // and the fourth hides the last and enables buttons 1 to 4 again. Button 0 is left alone
  // throughout, as it is the way out.
  UpdateDisplay();
  slotCtrl->AnimePrizeStop();
  audioCtrl->PlayClip(audioCtrl->sndHelp);
  for (size_t p = 0; p < helpPages.size(); ++p) {
    if (!helpPages[p]->ActiveSelf()) continue;
    helpPages[p]->Hide();
    if (p + 1 < helpPages.size()) {
      helpPages[p + 1]->Show();
    } else {
      isHelping = false;
      for (int id = 1; id <= 4; ++id) buttonsCtrl->SetButtonState(id, true);
    }
    return;
  }
  // With no pages, isHelping must stay false, or play would be blocked with nothing to close.
  if (helpPages.empty()) return;
  isHelping = true;
  for (int id = 1; id <= 4; ++id) buttonsCtrl->SetButtonState(id, false);
  helpPages[0]->Show();
}

void GameCtrl::OnPlayBetMax() {
  if (animating) return;
  audioCtrl->PlayClip(audioCtrl->sndBetMax);
  const bool displayLast = profile.betOrder == BetOrder::DISPLAY_LAST;
  // The full refresh clears the last prize and paid amounts. Done early, it still shows the old
  // bet, so UpdateBetDisplay must follow the change; done last, it covers both.
  if (!displayLast) UpdateDisplay();
  slotCtrl->AnimePrizeStop();
  SlotData& data = slot->GetData();
  data.bet = slot->GetConfig()->betMax;
  data.lines = slot->GetConfig()->GetLineMax();
  slotCtrl->SetLineCount(data.lines, 1.5f);
  if (displayLast)
    UpdateDisplay();
  else
    UpdateBetDisplay();
}

void GameCtrl::OnPlayBetUp() {
  if (animating) return;
  audioCtrl->PlayClip(audioCtrl->sndBet);
  const bool displayLast = profile.betOrder == BetOrder::DISPLAY_LAST;
  if (!displayLast) UpdateDisplay();
  slotCtrl->AnimePrizeStop();
  SlotData& data = slot->GetData();
  // Wraps to 1 past the maximum: with betMax 10, a bet of 9 becomes 10 and 10 becomes 1. The sum
  // is computed as int, so the comparison happens before narrowing to 16 bits.
  data.bet = uint16_t(data.bet + 1 > slot->GetConfig()->betMax ? 1 : data.bet + 1);
  if (displayLast)
    UpdateDisplay();
  else
    UpdateBetDisplay();
}

void GameCtrl::OnPlayLineUp() {
  if (animating) return;
  audioCtrl->PlayClip(audioCtrl->sndLine);
  const bool displayLast = profile.betOrder == BetOrder::DISPLAY_LAST;
  if (!displayLast) UpdateDisplay();
  slotCtrl->AnimePrizeStop();
  SlotData& data = slot->GetData();
  // Wraps like the bet, from the configured line maximum back to 1, so at least one line is in
  // play after a press. The reel view is told the new count separately, since it does not appear
  // in the text refresh.
  data.lines = uint16_t(data.lines + 1 > slot->GetConfig()->GetLineMax() ? 1 : data.lines + 1);
  slotCtrl->SetLineCount(data.lines, 1.5f);
  if (displayLast)
    UpdateDisplay();
  else
    UpdateBetDisplay();
}

}  // namespace fr
