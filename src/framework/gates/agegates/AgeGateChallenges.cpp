/*
 * Makes the questions of the grown-up gate, arranges the screen for them and judges the answers.
 * The number and picture kinds draw a problem in `Reset`, keep the expected answer as text and put
 * the question into the texts that the gate shows. The picture kinds depend on order: `EnableUI`
 * has to show their keypad and collect its visible keys before `Reset` can put pictures on them.
 * The age kinds draw nothing at random; they work in whole calendar years, and some of them also
 * store the birth year as part of accepting the answer.
 */
#include "framework/gates/agegates/AgeGateChallenges.h"

#include "engine/core/Clock.h"
#include "engine/core/Strings.h"
#include "engine/render/Material.h"
#include "engine/render/Texture.h"
#include "engine/resources/Resources.h"
#include "engine/ui/BoxLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "framework/data/saving/SaveManager.h"
#include "framework/flow/localization/ILocalizationService.h"
#include "framework/foundation/services/CoreServices.h"
#include "framework/gates/agegates/AgeGateConfiguration.h"
#include "framework/gates/agegates/AgeGateTelemetry.h"
#include "framework/gates/agegates/AgeGateWidgets.h"
#include "framework/gates/agegates/UserInfo.h"
#include "framework/ui/styles/KUIStyleResource.h"
#include "framework/ui/widgets/KUIText.h"
#include "framework/ui/widgets/KUIWidgets.h"

namespace Kelto::AgeGates::Challenges {

namespace {

constexpr const char* ImageShapeGateKey = "IMAGE_SHAPE_GATE";
constexpr const char* MaskShapeGateKey = "MASK_SHAPE_GATE";
constexpr const char* MessageDisplayDelayDurationKey = "MESSAGE_DISPLAY_DELAY_DURATION";
constexpr const char* AppNameKey = "APP_NAME";

// Reads a whole number from whichever type the caller stored; each type is tried in turn because
// `std::any_cast` does not convert. Fractions are cut off, so 17.9 gives 17. A missing key and a
// value of another type both give nothing, which lets the caller tell "absent" from 0.
std::optional<int> ReadInt(const Flow::FlowParameters& parameters, const std::string& key) {
    const auto found = parameters.find(key);
    if (found == parameters.end()) return std::nullopt;
    const std::any& value = found->second;
    if (const auto* number = std::any_cast<int>(&value)) return *number;
    if (const auto* number = std::any_cast<long>(&value)) return static_cast<int>(*number);
    if (const auto* number = std::any_cast<float>(&value)) return static_cast<int>(*number);
    if (const auto* number = std::any_cast<double>(&value)) return static_cast<int>(*number);
    if (const auto* text = std::any_cast<std::string>(&value)) return Strings::ParseInt(*text);
    return std::nullopt;
}

// Numbers only: a text is not parsed here, unlike in `ReadInt`. With no result the callers leave
// their field as it was, so the message delay keeps its -1.
std::optional<float> ReadFloat(const Flow::FlowParameters& parameters, const std::string& key) {
    const auto found = parameters.find(key);
    if (found == parameters.end()) return std::nullopt;
    const std::any& value = found->second;
    if (const auto* number = std::any_cast<float>(&value)) return *number;
    if (const auto* number = std::any_cast<double>(&value)) return static_cast<float>(*number);
    if (const auto* number = std::any_cast<int>(&value)) return static_cast<float>(*number);
    return std::nullopt;
}

// A missing key and a value that is not text look the same to the caller: both give an empty
// string.
std::string ReadText(const Flow::FlowParameters& parameters, const std::string& key) {
    const auto found = parameters.find(key);
    if (found == parameters.end()) return "";
    if (const auto* text = std::any_cast<std::string>(&found->second)) return *text;
    if (const auto* text = std::any_cast<const char*>(&found->second)) return *text;
    return "";
}

// The parameter has to hold exactly a `std::shared_ptr<Texture>`; a raw pointer or a pointer to a
// derived type counts as no picture.
std::shared_ptr<Texture> ReadTexture(const Flow::FlowParameters& parameters, const std::string& key) {
    const auto found = parameters.find(key);
    if (found == parameters.end()) return nullptr;
    if (const auto* texture = std::any_cast<std::shared_ptr<Texture>>(&found->second)) return *texture;
    return nullptr;
}

// Screens need not have every part, so a part that is absent is passed over and callers can switch
// a whole list without checks.
void SetActive(const Ref<SceneObject>& part, bool isActive) {
    if (part) part->SetActive(isActive);
}

/// The number keypad, its input and the prompt, which the picture kinds swap for their own keys.
void SetNumberPartsActive(AgeGateViewUi& ui, bool isActive) {
    SetActive(ui.GetChallengePromptText(), isActive);
    SetActive(ui.GetUserInputField(), isActive);
    SetActive(ui.GetKeypadNumbers(), isActive);
    SetActive(ui.GetInputLayout(), isActive);
}

/// The card stretched over the middle of the screen for the picture kinds.
void StretchBackground(AgeGateViewUi& ui) {
    if (const Ref<RectTransform>& background = ui.GetBackground()) {
        // Only the vertical anchors move; the horizontal ones are read back and kept. The card
        // then spans from 16% to 84% of its parent's height, 68% in all.
        background->SetAnchorMin({background->GetAnchorMin().x, 0.16f});
        background->SetAnchorMax({background->GetAnchorMax().x, 0.84f});
    }
}

/// Every key of the keypad that shows now.
std::vector<Ref<UI::KUIButton>> ActiveKeys(const AgeGateViewUi& ui) {
    std::vector<Ref<UI::KUIButton>> keys;
    if (!ui.GetKeypad()) return keys;
    // Visibility in the hierarchy is the filter, so a key under a hidden keypad is left out. The
    // caller must switch the keypads before collecting, or it gets the keys of the previous kind.
    for (const Ref<UI::KUIButton>& button : ui.GetKeypad()->GetButtons())
        if (button && button->GetObject().IsActiveInHierarchy()) keys.push_back(button);
    return keys;
}

/// Shows a picture in an image, with its mask when there is one.
void ShowAppImage(const Ref<UI::KUIImage>& image, const std::shared_ptr<Texture>& picture,
                  const std::shared_ptr<Texture>& mask) {
    if (!image || !picture) return;
    image->SetTexture(picture);
    if (mask) {
        // The material is copied before it is changed, so other images that share it keep their
        // look. An image without a material shows the picture unmasked.
        auto material = image->GetMaterial() ? std::make_shared<Material>(*image->GetMaterial()) : nullptr;
        if (material) {
            material->SetTexture("_MainTex", picture);
            material->SetTexture("_SrcTex", mask);
            image->SetMaterial(material);
        }
    }
    image->GetObject().SetActive(true);
}

/// The row that holds the drop-down and its confirm button, which shows with them.
void SetDropdownRowActive(const AgeGateViewUi& ui, bool isActive) {
    if (!ui.GetDropdown()) return;
    // When the drop-down sits directly under the screen, its parent is the screen itself.
    // Switching that off would hide the whole gate, so this case is left alone.
    if (const Ref<SceneObject> row = ui.GetDropdown()->GetObject().GetParent();
        row && row != Ref<SceneObject>(ui.GetObject()))
        row->SetActive(isActive);
}

void SetImageEnabled(const Ref<UI::KUIImage>& image, bool isEnabled) {
    if (image) image->SetEnabled(isEnabled);
}

// Indexed with the values of `Shapes` and `Colours`, so the order must follow those enums. The
// texts also form the answers and the localization keys: "Grey" and "Heart" give
// AGEGATE_SHAPE_GreyHeart. Renaming one needs new texts too.
constexpr std::array ShapeNames{"Triangle", "Square", "Circle", "Heart"};
constexpr std::array ColourNames{"Black", "Grey", "White"};
// Indexed with `ChallengeGraphic`, and used for the sprite paths, the answers, the text keys and
// the names accepted in a configured list.
constexpr std::array PictureNames{"Apple", "Cloud", "Flower", "Heart", "House", "Leaf", "Airplane", "Star", "Sun"};

}

// Sequence

SequenceChallenge::SequenceChallenge(const Flow::FlowParameters& parameters) {
    AgeGateTelemetry::AddProperty(AgeGateTelemetry::GateType, "Sequence");
    ReadChangeToLayer(parameters);
}

// Draws `Length` digits and builds the answer and the prompt side by side. Draws of 3, 0 and 7
// give the answer "307" and a prompt of the three localized number words, joined by commas. A
// digit may come up more than once.
void SequenceChallenge::Reset() {
    Answer.clear();
    Prompt.clear();
    for (int digit = 0; digit < Length; ++digit) {
        const int value = Random::Range(0, 10);
        Answer += static_cast<char>('0' + value);
        const std::string word = AgeGateUtilities::GetLocalizedText(fmt::format("AGEGATE_{}", value), "");
        if (!word.empty()) Prompt += (Prompt.empty() ? "" : ", ") + word;
    }
    Title = AgeGateUtilities::GetLocalizedText("AGEGATE_NUMBERS", "AGEGATE_NUMBERS");
}

// Multiplication

std::string MultiplicationChallenge::LocalizeNumber(int value) {
    std::string localized;
    // Translates digit by digit, so 18 becomes the text for 1 followed by the text for 8. If no
    // digit has a text, the plain number is returned.
    for (const char digit : std::to_string(value))
        localized += AgeGateUtilities::GetLocalizedText(fmt::format("AGEGATE_DIGIT_{}", digit), "");
    return localized.empty() ? std::to_string(value) : localized;
}

void MultiplicationChallenge::Reset() {
    static const int first[] = {2, 3, 4, 6, 7, 8, 9};
    static const int second[] = {2, 10};
    int a = 0;
    int b = 0;
    // Draws again while the product equals the last answer, so a retry brings a new problem. The
    // 14 pairs all have different products, from 2 x 2 = 4 to 9 x 10 = 90, so comparing products
    // is enough to spot a repeated pair. The limit of 200 draws guarantees that the loop ends.
    for (int draw = 0; draw < 200; ++draw) {
        a = first[Random::Index(std::size(first))];
        b = second[Random::Index(std::size(second))];
        if (std::to_string(a * b) != Answer) break;
    }
    // Half the time the factors trade places, so both "7 x 10" and "10 x 7" occur. The product
    // stays the same, which is why this can follow the check above.
    if (Random::Range(0, 2) == 0) std::swap(a, b);
    Answer = std::to_string(a * b);
    Prompt = LocalizeNumber(a) + " x " + LocalizeNumber(b) + " = ?";
    Title = AgeGateUtilities::GetLocalizedText("AGEGATE_MULTIPLICATION", "AGEGATE_MULTIPLICATION");
}

// Access code

void AccessCodeChallenge::Reset() {
    const auto code = Configurations::AccessCodeAgeGate::Instance();
    // The code is read again at each reset, so a changed configuration takes effect with the next
    // problem. Without a configuration the expected answer is empty.
    _answer = code ? code->GetAccessCode() : "";
    // Both counts are written at each reset, so values set on the challenge before it do not last.
    AttemptsCount = 1;
    MaxRetryCount = 0;
    Prompt.clear();
    // The grown-up who was given the code reads it in the words it came with, whatever the child's language.
    Title = "Please Enter Access Code";
}

void AccessCodeChallenge::EnableUI() {
    if (const Ref<AgeGateViewUi>& ui = GetUI()) {
        SetActive(ui->GetUserInputField(), true);
        SetActive(ui->GetKeypadNumbers(), true);
        SetActive(ui->GetInputLayout(), true);
        SetActive(ui->GetKeypadShapes(), false);
    }
}

// Sets the exact opposite of `EnableUI` rather than restoring a remembered state: the shape keypad
// ends up visible even if it was hidden before.
void AccessCodeChallenge::DisableUI() {
    if (const Ref<AgeGateViewUi>& ui = GetUI()) {
        SetActive(ui->GetUserInputField(), false);
        SetActive(ui->GetKeypadNumbers(), false);
        SetActive(ui->GetInputLayout(), false);
        SetActive(ui->GetKeypadShapes(), true);
    }
}

// Birth year

BirthYearChallenge::BirthYearChallenge() { AgeGateTelemetry::AddProperty(AgeGateTelemetry::GateType, "BirthYear"); }

void BirthYearChallenge::Reset() {
    Prompt.clear();
    Title = AgeGateUtilities::GetLocalizedText("AGEGATE_YOB", "AGEGATE_YOB");
}

// The year question is the title and `Prompt` stays empty, so the prompt's label is hidden while
// this kind shows.
void BirthYearChallenge::EnableUI() {
    if (GetUI()) SetActive(GetUI()->GetChallengePromptText(), false);
}

void BirthYearChallenge::DisableUI() {
    if (GetUI()) SetActive(GetUI()->GetChallengePromptText(), true);
}

bool BirthYearChallenge::IsValidResponse(const std::string& input) {
    const auto year = Strings::ParseInt(input);
    if (!year) return false;
    // Only years are compared, so the age is the one reached at some point this year: in 2024, a
    // birth year of 1990 gives 34 even before the birthday.
    const int age = Clock::LocalNow().GetYear() - *year;
    // The plain parental gate asks for an adult and stores nothing. The upper bound turns down
    // years too far back, such as a typed 1000.
    if (!MixedAudienceChallenge) return AdultAge <= age && age <= MaxAge;
    if (age < MinAge || age > MaxAge) return false;
    // In mixed-audience use, accepting the answer also records it, so this is not a pure check: a
    // call with an acceptable year overwrites the stored one. Without a save manager the year is
    // set on the current user info but not saved.
    UserInfo::Current().SetBirthYear(*year);
    if (!Saving::SaveManager::IsInstanceNull()) UserInfo::Current().Save(*Saving::SaveManager::Instance());
    return true;
}

// Drop-down

DropdownChallenge::DropdownChallenge(const Flow::FlowParameters& parameters, Ref<UI::KUIDropdown> dropdown)
    : _dropdown(std::move(dropdown)) {
    // Both parameters are required and are checked before the drop-down, so a request that lacks
    // one throws even on a screen without a drop-down.
    const auto range = ReadInt(parameters, AgeRange);
    if (!range) throw std::invalid_argument("No 'AgeRange' parameter was present for the DropdownChallenge Gate.");
    const auto minimum = ReadInt(parameters, MinimumAge);
    if (!minimum) throw std::invalid_argument("No 'MinimumAge' parameter was present for the DropdownChallenge Gate.");
    _minimumAge = *minimum;
    if (!_dropdown) return;
    std::vector<std::string> years;
    // A negative range is raised to 0 first; cast directly to `std::size_t` it would become a huge
    // number and `reserve` would throw.
    years.reserve(static_cast<std::size_t>(std::max(*range, 0)));
    const int thisYear = Clock::LocalNow().GetYear();
    // Newest year first: in 2024, a range of 3 offers 2024, 2023 and 2022. A range of 0 or less
    // adds no years.
    for (int offset = 0; offset < *range; ++offset)
        years.push_back(std::to_string(thisYear - offset));
    _dropdown->AddOptions(years);
}

void DropdownChallenge::EnableUI() {
    const Ref<AgeGateViewUi>& ui = GetUI();
    if (ui) {
        // The general switch comes first and the drop-down's own parts after it, so they end up
        // visible whatever the switch covers.
        ui->SetInteractiveUIElementsActive(false);
        ui->SetShowLeavingAppDisclaimer(false);
        if (ui->GetDropdown()) ui->GetDropdown()->GetObject().SetActive(true);
        if (ui->GetDropdownConfirmButton()) ui->GetDropdownConfirmButton()->GetObject().SetActive(true);
        SetDropdownRowActive(*ui, true);
    }
    const auto localization = CoreServices::Get<Localization::ILocalizationService>();
    // The title is set here because `Reset` only moves the selection. Without a localization
    // service it is empty.
    Title = localization ? localization->GetText("PARENTS_BIRTHDAYGATE_DOB", "") : "";
}

void DropdownChallenge::DisableUI() {
    const Ref<AgeGateViewUi>& ui = GetUI();
    if (!ui) return;
    ui->SetInteractiveUIElementsActive(true);
    ui->SetShowLeavingAppDisclaimer(true);
    if (ui->GetDropdown()) ui->GetDropdown()->GetObject().SetActive(false);
    if (ui->GetDropdownConfirmButton()) ui->GetDropdownConfirmButton()->GetObject().SetActive(false);
    SetDropdownRowActive(*ui, false);
}

void DropdownChallenge::Reset() {
    // Goes back to the first entry, so the year picked in a failed try is not kept.
    if (_dropdown) _dropdown->SetValue(0);
}

bool DropdownChallenge::IsValidResponse(const std::string& input) {
    const auto year = Strings::ParseInt(input);
    // Text that is not a number is refused. There is no upper age limit here: with a minimum of
    // 18, in 2024, every year up to 2006 passes.
    return year && Clock::LocalNow().GetYear() - *year >= _minimumAge;
}

// Shapes

ShapeChallenge::ShapeChallenge(const Flow::FlowParameters& parameters) {
    AgeGateTelemetry::AddProperty(AgeGateTelemetry::GateType, "Shape");
    ReadChangeToLayer(parameters);
}

// The number parts and the shape keypad are always set to opposite states, so one call both enters
// and leaves the picture layout.
void ShapeChallenge::SetShapeKeypadActive(bool isActive) {
    const Ref<AgeGateViewUi>& ui = GetUI();
    if (!ui) return;
    SetNumberPartsActive(*ui, !isActive);
    SetImageEnabled(ui->GetTopSectionBackground(), !isActive);
    SetActive(ui->GetKeypadShapes(), isActive);
}

void ShapeChallenge::EnableUI() {
    // This must precede `SetupButtons`, which finds the shape keys only once their keypad is
    // visible.
    SetShapeKeypadActive(true);
    if (GetUI()) StretchBackground(*GetUI());
    SetupButtons();
}

void ShapeChallenge::DisableUI() { SetShapeKeypadActive(false); }

// Replaces the list when there is a screen; without one, the old list stays.
void ShapeChallenge::SetupButtons() {
    if (GetUI()) ShapeButtons = ActiveKeys(*GetUI());
}

std::string ShapeChallenge::GetPath(Shapes shape) {
    switch (shape) {
    case Shapes::Square: return "Sprites/Square";
    case Shapes::Circle: return "Sprites/Circle";
    case Shapes::Heart: return "Sprites/Heart";
    default: return "Sprites/Triangle";
    }
}

ShapeChallenge::Shapes ShapeChallenge::GenerateRandomShape() {
    return static_cast<Shapes>(Random::Range(0, static_cast<int>(ShapeNames.size())));
}

ShapeChallenge::Colours ShapeChallenge::GenerateRandomColour() {
    return static_cast<Colours>(Random::Range(0, static_cast<int>(ColourNames.size())));
}

// Puts a different shape on each key it fills and makes one position the answer. Shapes are drawn
// without return, so no two keys share a name. Index 1 in the colours and 3 in the shapes give
// "GreyHeart" for the first key. Without collected keys nothing is drawn, so calling this before
// `EnableUI` has no effect.
void ShapeChallenge::Reset() {
    if (ShapeButtons.empty()) return;
    std::vector<Shapes> shapes{Shapes::Triangle, Shapes::Square, Shapes::Circle, Shapes::Heart};
    std::vector<Colours> colours{Colours::White, Colours::Grey, Colours::Black};
    const int answerPosition = Random::Range(0, static_cast<int>(ShapeButtons.size()));
    int colourIndex = Random::Range(0, static_cast<int>(colours.size()));
    int shapeIndex = Random::Range(0, static_cast<int>(shapes.size()));
    for (size_t position = 0; position < ShapeButtons.size(); ++position) {
        const Colours colour = colours[static_cast<size_t>(colourIndex)];
        const Shapes shape = shapes[static_cast<size_t>(shapeIndex)];
        const std::string name =
            std::string(ColourNames[static_cast<size_t>(colour)]) + ShapeNames[static_cast<size_t>(shape)];
        if (static_cast<int>(position) == answerPosition) {
            _answer = name;
            SetLocalizedShapeQuestion(_answer);
        }
        const Ref<UI::KUIButton>& button = ShapeButtons[position];
        if (button) {
            // The key carries the same name that is kept as the answer, so both sides of the later
            // comparison come from one string.
            if (button->GetText()) button->GetText()->SetValue(name);
            if (const auto picture =
                    button->GetObject().GetComponentInChildren<UI::KUIImage>(eSearch::INCLUDE_INACTIVE)) {
                picture->SetTexture(Resources::Load<Texture>(GetPath(shape)));
                // The colour is a tint over the shape's sprite, so one texture for each shape
                // serves all three colours.
                picture->SetColor(colour == Colours::Black  ? Color::Black()
                                  : colour == Colours::Grey ? Color{0.6f, 0.6f, 0.6f, 1}
                                                            : Color::White());
            }
        }
        // The drawn entries leave their pools before new indexes are drawn, since the old indexes
        // may lie beyond the shortened lists.
        shapes.erase(shapes.begin() + shapeIndex);
        colours.erase(colours.begin() + colourIndex);
        if (shapes.empty()) break;
        // There are fewer colours than shapes: after three keys the colours start over, so the
        // fourth key repeats one of them, while its shape is still new.
        if (colours.empty()) colours = {Colours::White, Colours::Grey, Colours::Black};
        colourIndex = Random::Range(0, static_cast<int>(colours.size()));
        shapeIndex = Random::Range(0, static_cast<int>(shapes.size()));
    }
}

// The key doubles as the default text, so a missing translation shows up on screen as its key.
void ShapeChallenge::SetLocalizedShapeQuestion(const std::string& colorShape) {
    Title = AgeGateUtilities::GetLocalizedText("AGEGATE_SHAPE_" + colorShape, "AGEGATE_SHAPE_" + colorShape);
}

ShapeImageChallenge::ShapeImageChallenge(const Flow::FlowParameters& parameters) : ShapeChallenge(parameters) {
    TopTitle = AgeGateUtilities::GetLocalizedText("AGEGATE_SHAPE_TITLE", "AGEGATE_SHAPE_TITLE");
    MiddleTitle = AgeGateUtilities::GetLocalizedText("AGEGATE_SHAPE_TITLE_2", "AGEGATE_SHAPE_TITLE_2");
    _image = ReadTexture(parameters, ImageShapeGateKey);
    _mask = ReadTexture(parameters, MaskShapeGateKey);
    // Without this parameter the delay keeps its default of -1.
    if (const auto delay = ReadFloat(parameters, MessageDisplayDelayDurationKey)) MessageDisplayDelayDuration = *delay;
}

void ShapeImageChallenge::EnableUI() {
    SetupImageUI();
    // `SetupButtons` leaves the list alone when there is no screen, so it is emptied first; keys
    // from an earlier screen then cannot remain, and `Reset` does nothing.
    ShapeButtons.clear();
    SetupButtons();
    // The pictures go on at once, because the keys were collected only in the line above.
    Reset();
}

void ShapeImageChallenge::SetupImageUI() {
    SetShapeKeypadActive(true);
    const Ref<AgeGateViewUi>& ui = GetUI();
    if (!ui) return;
    SetImageEnabled(ui->GetTitleBackground(), false);
    if (_image) ShowAppImage(ui->GetAppImage(), _image, _mask);
    SetImageEnabled(ui->GetTopSectionBackground(), false);
    if (const auto& grey = ui->GetBackgroundGrayscaleImage(); grey && grey->GetMaterial()) {
        // Here and for the keypad below, the change goes into a copy of the material, so other
        // elements using the same material are not recoloured.
        auto material = std::make_shared<Material>(*grey->GetMaterial());
        material->SetColor("_GrayscaleBaseColor", Color{255, 255, 255, 1});
        grey->SetMaterial(material);
    }
    if (const auto& keypadBackground = ui->GetKeypadBackground()) {
        keypadBackground->SetEnabled(true);
        if (keypadBackground->GetMaterial()) {
            auto material = std::make_shared<Material>(*keypadBackground->GetMaterial());
            // The keypad takes the current style's base colour, or white when no style is loaded.
            const auto& style = UI::KUIStyle::Instance() ? UI::KUIStyle::Instance()->GetStyle() : nullptr;
            material->SetColor("_GrayscaleBaseColor", style ? style->GrayscaleColors.BaseColor : Color::White());
            keypadBackground->SetMaterial(material);
        }
    }
    if (ui->GetLabels() && ui->GetLabels()->GetTitleText()) ui->GetLabels()->GetTitleText()->SetStyle(FontStyle::Bold);
    if (const auto& note = ui->GetLeavingAppDisclaimerText()) {
        // The note follows the top title's colour, so both stay readable on the same background.
        if (ui->GetLabels() && ui->GetLabels()->GetTopTitleText())
            note->SetColor(ui->GetLabels()->GetTopTitleText()->GetColor());
        ui->SetShowLeavingAppDisclaimer(true);
    }
    if (const auto& column = ui->GetRightTextVerticalLayout()) column->SetChildAlignment(TextAnchor::MiddleCenter);
    if (const auto& close = ui->GetCloseButtonGraphic()) close->SetAnchoredPosition({-25, -25});
}

void ShapeImageChallenge::SetLocalizedShapeQuestion(const std::string& colorShape) {
    // This layout has its own wording: "BlackCircle" looks up AGEGATE_SHAPE_BlackCircle_2.
    const std::string key = fmt::format("AGEGATE_SHAPE_{}_2", colorShape);
    Title = AgeGateUtilities::GetLocalizedText(key, key);
}

// Exit gate

ExitGateChallenge::ExitGateChallenge(std::vector<std::string> exitGateImages)
    : ConfiguredExitGateImages(std::move(exitGateImages)) {}

// Swaps the exit gate's parts with the ordinary ones in both directions, so `EnableUI` and
// `DisableUI` cannot drift apart.
void ExitGateChallenge::SetExitGateActive(bool isActive) {
    const Ref<AgeGateViewUi>& ui = GetUI();
    if (!ui) return;
    SetActive(ui->GetKeypadTShirt(), isActive);
    SetActive(ui->GetExitGateContent(), isActive);
    if (ui->GetBackgroundGrayscaleImage()) ui->GetBackgroundGrayscaleImage()->GetObject().SetActive(!isActive);
    // On the way back the close button returns only if the screen is meant to have one; otherwise
    // leaving this kind would reveal a button that the request had hidden.
    if (ui->GetCloseButton()) ui->GetCloseButton()->GetObject().SetActive(!isActive && ui->GetShowCloseButton());
    // The back button takes the close button's place.
    if (ui->GetExitGateBackButton()) ui->GetExitGateBackButton()->GetObject().SetActive(isActive);
    SetNumberPartsActive(*ui, !isActive);
    SetImageEnabled(ui->GetTopSectionBackground(), !isActive);
}

void ExitGateChallenge::EnableUI() {
    // The shirt keypad has to be visible before its keys are collected below.
    SetExitGateActive(true);
    if (GetUI()) StretchBackground(*GetUI());
    SetupButtons();
}

void ExitGateChallenge::DisableUI() { SetExitGateActive(false); }

void ExitGateChallenge::SetupButtons() {
    if (GetUI()) ChallengeButtons = ActiveKeys(*GetUI());
}

std::string ExitGateChallenge::GetPath(ChallengeGraphic picture) {
    return fmt::format("Sprites/ExitGate/{}", PictureNames[static_cast<size_t>(picture)]);
}

ExitGateChallenge::ChallengeGraphic
ExitGateChallenge::GenerateRandomChallengeGraphic(const std::vector<ChallengeGraphic>& pool) {
    // The pool must not be empty, as there would be no valid index to draw; both calls in `Reset`
    // keep to this.
    return pool[Random::Index(pool.size())];
}

std::vector<ExitGateChallenge::ChallengeGraphic> ExitGateChallenge::GetPicturePool() const {
    // Matches names without regard to case, skips unknown ones and keeps each picture once, so a
    // repeated name does not raise its chance. The list "apple", "APPLE", "Boat", "Sun" gives
    // Apple and Sun.
    const auto collect = [](const std::vector<std::string>& names) {
        std::vector<ChallengeGraphic> pool;
        for (const std::string& name : names)
            for (size_t index = 0; index < PictureNames.size(); ++index)
                if (Strings::EqualsIgnoreCase(name, PictureNames[index]) &&
                    std::ranges::find(pool, static_cast<ChallengeGraphic>(index)) == pool.end())
                    pool.push_back(static_cast<ChallengeGraphic>(index));
        return pool;
    };
    std::vector<ChallengeGraphic> pool = collect(ConfiguredExitGateImages);
    // A list that names no picture would leave nothing to draw from.
    if (pool.empty()) pool = collect(Configurations::AgeGateConfiguration::Defaults::ExitGateImages());
    return pool;
}

// Deals pictures from the pool to the collected keys and makes one position the answer. It does
// nothing before the keys are collected or when the configured list is empty; the default pictures
// step in only for a list whose names are all unknown.
void ExitGateChallenge::Reset() {
    if (ChallengeButtons.empty() || ConfiguredExitGateImages.empty()) return;
    std::vector<ChallengeGraphic> pool = GetPicturePool();
    const int answerPosition = Random::Range(0, static_cast<int>(ChallengeButtons.size()));
    ChallengeGraphic picture = GenerateRandomChallengeGraphic(pool);
    std::string shown;
    for (size_t position = 0; position < ChallengeButtons.size(); ++position) {
        const std::string name = PictureNames[static_cast<size_t>(picture)];
        if (static_cast<int>(position) == answerPosition) {
            _answer = name;
            SetLocalizedChallengeGraphicQuestion(_answer);
        }
        const Ref<UI::KUIButton>& button = ChallengeButtons[position];
        if (button) {
            if (button->GetText()) button->GetText()->SetValue(name);
            if (const auto shirt = button->GetObject().GetComponent<ExitGateShirtGraphic>()) {
                const auto texture = Resources::Load<Texture>(GetPath(picture));
                shirt->SetSprite(texture);
                ChallengeGraphics.push_back(shirt);
                // Records what was shown, in key order, as a list for telemetry; the picture's
                // name stands in when its texture cannot be loaded.
                shown += (shown.empty() ? "" : ",") + (texture ? texture->GetName() : name);
            }
        }
        // A dealt picture leaves the pool, so pictures differ while the pool lasts. Once it is
        // empty the last picture is kept, since nothing is left to draw: two pictures on three
        // keys give the third key the same one as the second.
        std::erase(pool, picture);
        if (!pool.empty()) picture = GenerateRandomChallengeGraphic(pool);
    }
    // The first problem also fills the second attempt's entries with "NoAttempt", so a gate solved
    // at once still reports both. A second problem then overwrites them, and later ones are not
    // recorded.
    if (AttemptsCount == 0) {
        AgeGateTelemetry::AddProperty("attempt1_correct_answer", _answer);
        AgeGateTelemetry::AddProperty("attempt1_images", shown);
        AgeGateTelemetry::AddProperty("attempt2_correct_answer", "NoAttempt");
        AgeGateTelemetry::AddProperty("attempt2_images", "NoAttempt");
    } else if (AttemptsCount == 1) {
        AgeGateTelemetry::AddProperty("attempt2_correct_answer", _answer);
        AgeGateTelemetry::AddProperty("attempt2_images", shown);
    }
}

bool ExitGateChallenge::IsValidResponse(const std::string& input) {
    // Two wrong picks are always allowed, whatever the request asked.
    MaxRetryCount = 2;
    // Judging also changes the screen: a wrong pick plays the failure feedback, and any pick,
    // right or wrong, fades the shirts to 30%. Call it once for each pick, not as a mere query.
    if (input != _answer && GetUI()) GetUI()->DoFailFeedback();
    for (const Ref<ExitGateShirtGraphic>& graphic : ChallengeGraphics)
        if (graphic) graphic->SetAlpha(0.3f);
    return input == _answer;
}

void ExitGateChallenge::SetLocalizedChallengeGraphicQuestion(const std::string& name) {
    const std::string key = "AGEGATE_TSHIRT_" + name;
    Title = AgeGateUtilities::GetLocalizedText(key, key);
}

ExitGateImageChallenge::ExitGateImageChallenge(std::vector<std::string> exitGateImages,
                                               const Flow::FlowParameters& parameters)
    : ExitGateChallenge(std::move(exitGateImages)) {
    AgeGateTelemetry::AddProperty(AgeGateTelemetry::GateType, "ExitShapeImage");
    _image = ReadTexture(parameters, ImageShapeGateKey);
    _appName = ReadText(parameters, AppNameKey);
    _mask = ReadTexture(parameters, MaskShapeGateKey);
    // Here too a missing delay leaves the default of -1 in place.
    if (const auto delay = ReadFloat(parameters, MessageDisplayDelayDurationKey)) MessageDisplayDelayDuration = *delay;
    ReadChangeToLayer(parameters);
}

void ExitGateImageChallenge::EnableUI() {
    SetupImageUI();
    // Emptied first for the same reason as in the shape variant: without a screen no keys from an
    // earlier one may remain. `Reset` then fills the fresh list.
    ChallengeButtons.clear();
    SetupButtons();
    Reset();
}

void ExitGateImageChallenge::SetupImageUI() {
    // Comes first because it switches the layout that the lines below adjust, and because the keys
    // can be collected only after it.
    SetExitGateActive(true);
    const Ref<AgeGateViewUi>& ui = GetUI();
    if (!ui) return;
    SetImageEnabled(ui->GetTitleBackground(), false);
    if (_image) ShowAppImage(ui->GetExitGateAppImage(), _image, _mask);
    SetImageEnabled(ui->GetTopSectionBackground(), false);
    ui->SetShowLeavingAppDisclaimer(false);
}

void ExitGateImageChallenge::SetShowESRBLogoInExitGate(AgeGateViewUi& ui, bool isShown) {
    ui.SetShowExitGateESRBLogo(isShown);
}

// Writes the question straight into the exit gate's own title widget and leaves `Title` untouched,
// so without that widget no question is shown. "Airplane" looks up EXIT_GATE_AIRPLANE.
void ExitGateImageChallenge::SetLocalizedChallengeGraphicQuestion(const std::string& name) {
    const Ref<AgeGateViewUi>& ui = GetUI();
    if (!ui || !ui->GetExitGateTitle()) return;
    const std::string picture = "EXIT_GATE_" + Strings::ToUpper(name);
    // The last two texts are joined without a separator, so any space between them has to come
    // from the translations.
    ui->GetExitGateTitle()->SetText(
        AgeGateUtilities::GetLocalizedText("EXIT_GATE_TO_DOWNLOAD", "EXIT_GATE_TO_DOWNLOAD"), _appName,
        AgeGateUtilities::GetLocalizedText("EXIT_GATE_TAP_THE_BLURB", "EXIT_GATE_TAP_THE_BLURB"),
        AgeGateUtilities::GetLocalizedText("EXIT_GATE_WITH", "EXIT_GATE_WITH") +
            AgeGateUtilities::GetLocalizedText(picture, picture));
    ui->GetExitGateTitle()->GetObject().SetActive(true);
}

// Mixed audience

void MixedAudienceChallenge::Reset() {
    Title = AgeGateUtilities::GetLocalizedText("AGEGATE_DISABLE_ADS", "AGEGATE_DISABLE_ADS");
    Prompt = AgeGateUtilities::GetLocalizedText("AGEGATE_AGE", "AGEGATE_AGE");
}

// Checks only the length, one to three characters; whether the text is a number within the age
// bounds is decided in `Attempt`.
bool MixedAudienceChallenge::IsValidResponse(const std::string& input) { return !input.empty() && input.size() < 4; }

// Judges the age itself and answers only with success or failure, never with another try. Input of
// the wrong length gets no answer at all, so the callback must not be counted on for each call.
void MixedAudienceChallenge::Attempt(const std::string& input,
                                     const std::function<void(AgeGateChallengeResponse)>& onResponse) {
    if (!IsValidResponse(input)) return;
    const auto age = Strings::ParseInt(input);
    if (age && MinAge <= *age && *age <= MaxAge) {
        // The year is worked out from the age, so 5 in 2024 stores 2019, which is one too late if
        // this year's birthday is still to come. It is stored before the answer goes out, so
        // whoever receives the answer already finds it in place.
        SaveBirthYear(&UserInfo::Current(), Clock::LocalNow().GetYear() - *age);
        onResponse(AgeGateChallengeResponse::Success);
    } else {
        // Reached by text that is not a number and by ages outside the bounds: with a maximum of
        // 114, "150" passes the length check and fails here.
        onResponse(AgeGateChallengeResponse::Fail);
    }
}

void MixedAudienceChallenge::SaveBirthYear(UserInfo* info, int year) {
    // A null target is a caller's mistake and throws before anything is changed. A missing save
    // manager is tolerated: the year is then set but not saved.
    if (!info) throw std::invalid_argument("info");
    info->SetBirthYear(year);
    if (!Saving::SaveManager::IsInstanceNull()) info->Save(*Saving::SaveManager::Instance());
}

}
