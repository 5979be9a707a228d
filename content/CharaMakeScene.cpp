// The character maker: the preview on the left, the tabs, item lists with the
// video marks of locked items, the palette window with its two material
// selectors and the pattern button, the eye colours, the ability notes, the
// name field, the face and character switches, the unlock panel and the Start
// and Title buttons. Drag on the left third of the screen to turn the preview.
#include <string>

#include "characters/CharaMakeCanvasManager.h"
#include "characters/CharaMakeManager.h"
#include "characters/InputManager.h"
#include "content/CharacterModels.h"
#include "content/Scenes.h"
#include "content/Widgets.h"
#include "core/Localize.h"
#include "engine/Engine.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/ui/UI.h"
#include "interface/ButtonAdsPlay.h"
#include "interface/ButtonSetting.h"
#include "interface/CameraLookAtTargetFreeze.h"
#include "interface/CanvasAdsUnlockManager.h"
#include "interface/DoNextdayReward.h"

namespace content {

namespace w = widgets;
using engine::Color;
using engine::GameObject;
using engine::Vector2;
using engine::Vector3;

namespace {

// Anchors run from (0, 0) at the bottom left to (1, 1) at the top right. Offsets are measured from
// the anchor to the widget's centre, so widgets near the right edge have a negative x.
const Vector2 kTopRight{1, 1};
const Vector2 kBottomRight{1, 0};
const Vector2 kBottomLeft{0, 0};
const Vector2 kTopLeft{0, 1};
const Color kListBack{0.2f, 0.16f, 0.24f, 0.85f};
const Color kMarkRed{0.86f, 0.2f, 0.3f, 1};
const Color kInk{0.3f, 0.15f, 0.3f, 1};

// The camera keeps this offset from its target; the targets sit beside and in
// front of the bodies so the preview shows in the left third.
const Vector3 kZoomOffset{0, 0.05f, 2.4f};

// The key is the Japanese text itself, so editing a literal passed here also changes what is
// looked up.
std::string T(const std::string& key) { return game::Tr(key); }

struct Grid {
  int columns;
  Vector2 cell;
  Vector2 origin;  // centre of the first cell, from the list's top left
};

// Fills row by row from the left; y points up, so lower rows subtract. With the item grid (5
// columns, cells 156 by 60, origin 88, -36), entry 7 is column 2 of row 1 and lands at (400, -96).
Vector2 CellPos(const Grid& g, int i) {
  return {g.origin.x + g.cell.x * static_cast<float>(i % g.columns),
          g.origin.y - g.cell.y * static_cast<float>(i / g.columns)};
}

// An item list: one button per catalogue entry, with its video mark; an
// entry without a model keeps its place as a hidden "Skip" button.
GameObject* ItemList(GameObject* canvas, const std::string& name, const std::string& prefix, size_t count,
                     const std::vector<bool>& present, game::ButtonSetting* buttons, const char* handler) {
  GameObject* list = w::Panel(canvas, name, kTopRight, {800, 250}, {-410, -215}, kListBack);
  const Grid g{5, {156, 60}, {88, -36}};
  for (size_t i = 0; i < count; ++i) {
    // An index past the end of `present` counts as an entry without a model.
    const bool has = i < present.size() && present[i];
    const std::string bname = (has ? prefix : "Skip" + prefix) + std::to_string(i);
    // The position comes from the catalogue index, not from a count of visible buttons, so a
    // missing entry leaves a gap and the later ones do not shift.
    const Vector2 at = CellPos(g, static_cast<int>(i));
    engine::Button* b = w::Button(list, bname, kTopLeft, {146, 52}, at, std::to_string(i + 1));
    // The handler receives the zero-based index although the label shows one more: the button
    // marked 8 sends 7.
    b->onClick.AddCall(buttons, handler, static_cast<int>(i));
    auto* ads = b->gameObject()->AddComponent<game::ButtonAdsPlay>();
    GameObject* mark = w::Panel(b->gameObject(), "PlayMark", kTopRight, {62, 24}, {-32, -13}, kMarkRed);
    // The mark covers the button's top right corner and would otherwise catch the clicks meant for
    // the button.
    mark->GetComponent<engine::Image>()->raycastTarget = false;
    w::Label(mark, "Text", {0.5f, 0.5f}, {62, 24}, {0, 0}, T("動画"), 15);
    ads->PlayMark = mark;
    mark->SetActive(false);
    // Hidden rather than left out, so child i of the list remains catalogue entry i.
    if (!has) b->gameObject()->SetActive(false);
  }
  return list;
}

// Turns template handles into flags by index; an empty handle gives false, which ItemList shows as
// a "Skip" entry.
std::vector<bool> Present(const std::vector<engine::Handle<GameObject>>& templates) {
  std::vector<bool> v;
  for (const auto& t : templates) v.push_back(static_cast<bool>(t));
  return v;
}

// Notes stack downwards in steps of 32: row 0 is at y 170, row 1 at 138 and row 2 at 106. Each
// starts hidden.
GameObject* Note(GameObject* canvas, const std::string& name, const std::string& key, int i) {
  engine::Text* t = w::Label(canvas, name, kBottomRight, {380, 30}, {-610, 170.0f - 32.0f * static_cast<float>(i)},
                             T(key), 20);
  t->color = Color{0.75f, 0.1f, 0.25f, 1};
  t->gameObject()->SetActive(false);
  return t->gameObject();
}

// The order of the steps matters. The maker comes first because its templates decide which list
// buttons are real and its targets place the camera; the widgets are then handed to the maker and
// to the canvas manager, which is activated only near the end.
void BuildCharaMake() {
  w::ScreenBasics(engine::Color{0.92f, 0.85f, 0.9f, 1});
  GameObject* cam = GameObject::Find("Main Camera");
  auto* look = cam->AddComponent<game::CameraLookAtTargetFreeze>();
  look->Zoom_offset = kZoomOffset;
  // The follow component starts disabled, so the first view is set by hand below with the same
  // offset.
  look->SetEnabled(false);
  GameObject* sun = GameObject::Create("Directional Light");
  sun->AddComponent<engine::Light>()->type = engine::LightType::Directional;
  sun->transform()->SetRotation(engine::Quaternion::Euler({40, 160, 0}));

  game::CharaMakeManager* maker = AddCharaMakeManager(GameObject::Create("CharaMakeManager"));
  // Camera targets per character: the whole body, then the face.
  for (int c = 0; c < 2; ++c) {
    GameObject* body = GameObject::Create("CameraTargetBody" + std::to_string(c));
    // Both characters use the same body target; only the height of the face target differs, 1.45
    // against 1.4.
    body->transform()->SetPosition({-2.0f, 0.85f, 0.6f});
    GameObject* face = GameObject::Create("CameraTargetFace" + std::to_string(c));
    face->transform()->SetPosition({-0.95f, c == 0 ? 1.45f : 1.4f, -0.8f});
    maker->CameraTargetBody.emplace_back(body->transform());
    maker->CameraTargetFace.emplace_back(face->transform());
  }
  // The opening view is the whole body of character 1: target (-2, 0.85, 0.6) plus the offset puts
  // the camera at (-2, 0.9, 3), turned back towards the target.
  cam->transform()->SetPosition(maker->CameraTargetBody[1]->position() + kZoomOffset);
  cam->transform()->LookAt(maker->CameraTargetBody[1].get());

  GameObject* canvas = w::Canvas("CanvasCharaMake", 0);
  auto* buttons = canvas->AddComponent<game::ButtonSetting>();
  w::Label(canvas, "Caption", kTopLeft, {400, 60}, {220, -40}, T("キャラクター作成"), 34)->color = kInk;

  // Tabs.
  const struct {
    const char* name;
    const char* key;
    const char* handler;
  } tabs[5] = {{"TabCloth", "服", "ButtonChangeCloth"},
               {"TabHair", "髪型", "ButtonChangeHair"},
               {"TabGlasses", "メガネ", "ButtonChangeGlasses"},
               {"TabAcce", "髪飾り", "ButtonChangeAcce"},
               {"TabEye", "目の色", "ButtonChangeEye"}};
  // Tab centres are 160 apart, from -730 to -90 off the right edge, which leaves 10 between tabs
  // 150 wide.
  for (int i = 0; i < 5; ++i) {
    engine::Button* b =
        w::Button(canvas, tabs[i].name, kTopRight, {150, 50}, {-730.0f + 160.0f * static_cast<float>(i), -50}, T(tabs[i].key));
    b->onClick.AddCall(buttons, tabs[i].handler);
  }

  // Item lists.
  const auto& inv = CharacterModels();
  auto* screenObj = GameObject::Create("CharaMakeCanvasManager");
  // Kept inactive while its lists and notes are assigned, so that it does not become active with
  // empty fields. The matching SetActive(true) is near the end of this function, and new fields
  // have to be filled before it.
  screenObj->SetActive(false);
  auto* screen = screenObj->AddComponent<game::CharaMakeCanvasManager>();
  screen->scroll_ClothBoy = ItemList(canvas, "scroll_ClothBoy", "Cloth", inv.clothing[0].size(),
                                     Present(maker->Clothing[0].List), buttons, "ButtonShowUnlockCloth");
  screen->scroll_ClothGirl = ItemList(canvas, "scroll_ClothGirl", "Cloth", inv.clothing[1].size(),
                                      Present(maker->Clothing[1].List), buttons, "ButtonShowUnlockCloth");
  screen->scroll_HairBoy = ItemList(canvas, "scroll_HairBoy", "Hair", inv.hair[0].size(), Present(maker->Hair[0].List),
                                    buttons, "ButtonShowUnlockHair");
  screen->scroll_HairGirl = ItemList(canvas, "scroll_HairGirl", "Hair", inv.hair[1].size(),
                                     Present(maker->Hair[1].List), buttons, "ButtonShowUnlockHair");
  // Glasses and accessories: entry 0 is "none", a button of its own.
  std::vector<bool> glasses(inv.glasses.size(), true), acce(inv.accessories.size(), true);
  // Every flag is true for glasses and accessories, so no "Skip" entries arise here and entry 0
  // stays clickable.
  screen->scroll_Glass =
      ItemList(canvas, "scroll_Glass", "Glasses", inv.glasses.size(), glasses, buttons, "ButtonShowUnlockGlasses");
  screen->scroll_Acce =
      ItemList(canvas, "scroll_Acce", "Acce", inv.accessories.size(), acce, buttons, "ButtonShowUnlockAcce");
  // Replaces the number on the first button with the word for "none"; the next button still reads
  // 2. An empty catalogue has no first child and is passed over.
  for (GameObject* l : {screen->scroll_Glass.get(), screen->scroll_Acce.get()})
    if (engine::Transform* none = l->transform()->GetChild(0))
      if (auto* label = none->gameObject()->GetComponentInChildren<engine::Text>())
        label->text = T("なし");
  // A fully transparent 10 by 10 panel fills the eye tab's list field; the eye buttons themselves
  // are in ScrollViewEyeMate, which the maker holds.
  screen->scroll_Eye = w::Panel(canvas, "scroll_Eye", kTopRight, {10, 10}, {-20, -20}, Color{0, 0, 0, 0});
  // The item lists share one position and would cover each other. Only the girl's clothes stay
  // visible, matching character 1, whom the camera and the name field start with.
  for (GameObject* l : {screen->scroll_ClothBoy.get(), screen->scroll_HairBoy.get(), screen->scroll_HairGirl.get(),
                        screen->scroll_Glass.get(), screen->scroll_Acce.get(), screen->scroll_Eye.get()})
    l->SetActive(false);

  // The palette window with its material selectors and the pattern button.
  GameObject* palette = w::Panel(canvas, "ScrollViewColor", kTopRight, {800, 240}, {-410, -472}, kListBack);
  w::Label(palette, "Caption", kTopLeft, {200, 30}, {110, -22}, T("色"), 22);
  // Thirteen columns end at 774 of the panel's 800. Four rows fit its height of 240, the last one
  // centred at -206 with its lower edge at -226, so there is room for 52 colours before the
  // buttons run out of the panel.
  const Grid pg{13, {58, 46}, {52, -68}};
  int cell = 0;
  for (int i = 1; i <= 87; ++i) {
    const Color c = game::CharaMakeManager::GetChangeColor(i);
    // A number whose colour is black gets no button. `cell` advances only for drawn buttons, so
    // the grid has no gaps, while the name and the handler keep the original number: if 2 were
    // skipped, colour 3 would sit in the second cell and still send 3.
    if (c == Color::black()) continue;
    engine::Button* b = w::Button(palette, "Color" + std::to_string(i), kTopLeft, {52, 40}, CellPos(pg, cell++), "");
    b->GetComponent<engine::Image>()->color = c;
    b->onClick.AddCall(buttons, "ButtonChangeColor", i);
  }
  // The two selectors are labelled 1 and 2 but send material 0 and 1.
  engine::Button* mate1 = w::Button(canvas, "ButtonMate1", kTopRight, {140, 36}, {-520, -374}, T("色1"));
  mate1->onClick.AddCall(buttons, "ButtonChangeEditingMaterial", 0);
  engine::Button* mate2 = w::Button(canvas, "ButtonMate2", kTopRight, {140, 36}, {-370, -374}, T("色2"));
  mate2->onClick.AddCall(buttons, "ButtonChangeEditingMaterial", 1);
  engine::Button* uv = w::Button(canvas, "ButtonUVOffset", kTopRight, {220, 56}, {-690, -390}, T("柄を変える"));
  uv->onClick.AddCall(buttons, "ButtonChangeUVOffset");
  // Starts hidden; the maker gets the object below, not the Button, so the whole widget can be
  // switched.
  uv->gameObject()->SetActive(false);
  maker->ScrollViewColor = palette;
  maker->ButtonMate1 = mate1;
  maker->ButtonMate2 = mate2;
  maker->ButtonUVOffset = uv->gameObject();

  // Eye colours.
  GameObject* eyes = w::Panel(canvas, "ScrollViewEyeMate", kTopRight, {800, 250}, {-410, -215}, kListBack);
  // Eleven buttons in six columns take two rows; the last, index 10, lands at (584, -96). Names
  // and handler values count from 0, labels from 1.
  const Grid eg{6, {128, 60}, {72, -36}};
  for (int i = 0; i <= 10; ++i) {
    engine::Button* b = w::Button(eyes, "EyeMate" + std::to_string(i), kTopLeft, {118, 52}, CellPos(eg, i),
                                  std::to_string(i + 1));
    b->onClick.AddCall(buttons, "ButtonChangeEyeMate", i);
  }
  // This panel has the same size and place as the item lists, so it must not be shown together
  // with one of them.
  eyes->SetActive(false);
  maker->ScrollViewEyeMate = eyes;

  // Ability notes of special clothing.
  screen->Setumei_SpecialAttack = Note(canvas, "Setumei_SpecialAttack", "必殺技が使える", 0);
  screen->Setumei_NoWeapons = Note(canvas, "Setumei_NoWeapons", "武器が持てない", 1);
  // Row numbers are reused between groups: this note lies exactly over the special attack note,
  // and the jump note over the no-weapons note. Notes of the same row cannot be read if shown
  // together.
  screen->Setumei_AttackPower = Note(canvas, "Setumei_AttackPower", "攻撃力アップ", 0);
  screen->Setumei_JumpPower = Note(canvas, "Setumei_JumpPower", "ジャンプ力アップ", 1);
  screen->Setumei_MoveSpeed = Note(canvas, "Setumei_MoveSpeed", "移動速度アップ", 2);
  screen->Setumei_PistolUp = Note(canvas, "Setumei_PistolUp", "ピストル強化", 0);

  // Name, face and character switch under the preview.
  w::Label(canvas, "NameLabel", kBottomLeft, {120, 44}, {70, 150}, T("名前"), 22)->color = kInk;
  GameObject* nameBox = w::Panel(canvas, "InputName", kBottomLeft, {260, 48}, {270, 150}, Color::white());
  auto* field = nameBox->AddComponent<engine::InputField>();
  engine::Text* typed = w::Label(nameBox, "Text", {0.5f, 0.5f}, {240, 44}, {0, 0}, "", 22);
  typed->color = Color{0.15f, 0.15f, 0.2f, 1};
  field->textComponent = typed;
  // Index 1 again, so the name shown belongs to the character in the opening view.
  field->SetText(maker->Cname[1]);
  auto* input = nameBox->AddComponent<game::InputManager>();
  input->inputField = field;
  // The name is passed on when editing ends, not at each keystroke. The handler takes no text
  // argument here; the input component has the field through inputField.
  field->onEndEdit.AddCall(input, "InputName");
  engine::Button* faceButton = w::Button(canvas, "ButtonFace", kBottomLeft, {180, 56}, {110, 80}, T("顔を変える"));
  faceButton->onClick.AddCall(buttons, "ButtonChangeFace");
  engine::Button* gender = w::Button(canvas, "ButtonGender", kBottomLeft, {180, 56}, {300, 80}, T("男女切替"));
  gender->onClick.AddCall(buttons, "ButtonChangeGender");

  engine::Button* title = w::Button(canvas, "TitleButton", kBottomRight, {200, 64}, {-370, 50}, T("タイトル"));
  title->onClick.AddCall(buttons, "ButtonTitleOnCharaMake");
  engine::Button* start = w::Button(canvas, "StartButton", kBottomRight, {240, 64}, {-140, 50}, T("スタート"));
  start->onClick.AddCall(buttons, "ButtonStartFromCharaMake");

  // The unlock panel, over everything.
  GameObject* top = w::Canvas("CanvasPlayMovieUnlock", 10);
  GameObject* unlock =
      w::Panel(top, "PlayMovieUnlock", {0.5f, 0.5f}, {1280, 720}, {0, 0}, Color{0, 0, 0, 0.55f});
  GameObject* box = w::Panel(unlock, "Window", {0.5f, 0.5f}, {620, 300}, {0, 0}, Color{0.97f, 0.95f, 0.97f, 1});
  engine::Text* ask = w::Label(box, "Text", {0.5f, 0.5f}, {580, 90}, {0, 70}, T("動画を見て解放"), 26);
  ask->color = Color{0.15f, 0.15f, 0.2f, 1};
  engine::Button* play = w::Button(box, "ButtonPlay", {0.5f, 0.5f}, {220, 64}, {-130, -70}, T("再生"));
  // This window is on a second canvas but still calls the ButtonSetting of the main one.
  play->onClick.AddCall(buttons, "ButtonUnlock");
  engine::Button* close = w::Button(box, "ButtonClose", {0.5f, 0.5f}, {220, 64}, {130, -70}, T("閉じる"));
  // The listener outlives this function, so it holds a handle and checks it before hiding the
  // panel.
  engine::Handle<GameObject> panel(unlock);
  close->onClick.AddListener([panel]() {
    if (GameObject* p = panel.get()) p->SetActive(false);
  });
  unlock->AddComponent<game::CanvasAdsUnlockManager>();
  unlock->SetActive(false);
  maker->CanvasPlayMovieUnlock = unlock;

  // Every list and note field has been assigned by now, so the canvas manager can become active.
  screenObj->SetActive(true);
  GameObject::Create("DoNextdayReward")->AddComponent<game::DoNextdayReward>();
}

}  // namespace

// Hands over the builder without calling it; the string is the name under which the scene is known
// to the scene manager.
void RegisterCharaMakeScene() { engine::SceneManager::Register("CharaMake", BuildCharaMake); }

}  // namespace content
