#pragma once

#include "framework/gates/agegates/AgeGate.h"

namespace Engine {
class Texture;
}

namespace Kelto::UI {
class KUIButton;
class KUIDropdown;
}

namespace Kelto::AgeGates {
class ExitGateShirtGraphic;
class UserInfo;
}

namespace Kelto::AgeGates::Challenges {

/// Number words to type as digits.
class SequenceChallenge : public AgeGateChallenge {
public:
    explicit SequenceChallenge(const Flow::FlowParameters& parameters = {});

    std::string GetName() const override { return "Sequence"; }
    void Reset() override;
    bool IsValidResponse(const std::string& input) override { return input == Answer; }
    bool IsAnswerable() const override { return true; }
    std::string GetAnswer() const override { return Answer; }

    std::string Answer;
    int Length = 4;

protected:
    bool IsComplete(const std::string& input) const override { return input.size() >= Answer.size(); }
};

/// A small product to type.
class MultiplicationChallenge : public AgeGateChallenge {
public:
    std::string GetName() const override { return "Multiplication"; }
    void Reset() override;
    bool IsValidResponse(const std::string& input) override { return input == Answer; }
    bool IsAnswerable() const override { return true; }
    std::string GetAnswer() const override { return Answer; }
    /// Each digit as the language writes it; plain digits without texts.
    static std::string LocalizeNumber(int value);

    std::string Answer;

protected:
    bool IsComplete(const std::string& input) const override { return input.size() >= Answer.size(); }
};

/// The build's five-digit code. Each presentation allows no more failures, so a wrong code after a retry fails.
class AccessCodeChallenge : public AgeGateChallenge {
public:
    std::string GetName() const override { return "AccessCode"; }
    void Reset() override;
    void EnableUI() override;
    void DisableUI() override;
    bool IsValidResponse(const std::string& input) override { return input == _answer; }
    bool IsAnswerable() const override { return true; }
    std::string GetAnswer() const override { return _answer; }

    int Length = 5;

protected:
    bool IsComplete(const std::string& input) const override { return input.size() >= _answer.size(); }

private:
    std::string _answer;
};

/// A birth year of a grown-up, or in mixed mode any age within the bounds, which is then stored.
class BirthYearChallenge : public AgeGateChallenge {
public:
    static constexpr int YearStringLength = 4;

    BirthYearChallenge();

    std::string GetName() const override { return "BirthYear"; }
    void Reset() override;
    void EnableUI() override;
    void DisableUI() override;
    bool IsValidResponse(const std::string& input) override;
    int GetMaxInputLength() const override { return YearStringLength; }

    int AdultAge = 14;
    int MaxAge = DefaultMaxAge;
    int MinAge = DefaultMinAge;
    bool MixedAudienceChallenge = false;

protected:
    bool IsComplete(const std::string& input) const override { return input.size() == YearStringLength; }
};

/// A year picked from a list, submitted with the confirm button.
class DropdownChallenge : public AgeGateChallenge {
public:
    static constexpr const char* AgeRange = "AgeRange";
    static constexpr const char* MinimumAge = "MinimumAge";
    static constexpr const char* Name = "DropdownChallenge";

    /// Throws `std::invalid_argument` without either parameter.
    DropdownChallenge(const Flow::FlowParameters& parameters, Ref<UI::KUIDropdown> dropdown);

    std::string GetName() const override { return Name; }
    void Reset() override;
    void EnableUI() override;
    void DisableUI() override;
    bool IsValidResponse(const std::string& input) override;

private:
    Ref<UI::KUIDropdown> _dropdown;
    int _minimumAge = 0;
};

/// Pick the key of the named colour and shape.
class ShapeChallenge : public AgeGateChallenge {
public:
    static constexpr const char* ChallengeName = "Shape";
    enum class Shapes { Triangle = 0, Square = 1, Circle = 2, Heart = 3 };
    enum class Colours { Black = 0, Grey = 1, White = 2 };

    explicit ShapeChallenge(const Flow::FlowParameters& parameters = {});

    std::string GetName() const override { return ChallengeName; }
    void EnableUI() override;
    void DisableUI() override;
    void Reset() override;
    bool IsValidResponse(const std::string& input) override { return input == _answer; }
    bool IsAnswerable() const override { return true; }
    std::string GetAnswer() const override { return _answer; }

    static std::string GetPath(Shapes shape);
    static Shapes GenerateRandomShape();
    static Colours GenerateRandomColour();

    std::vector<Ref<UI::KUIButton>> ShapeButtons;

protected:
    bool IsComplete(const std::string& input) const override { return !_answer.empty() && !input.empty(); }
    virtual void SetLocalizedShapeQuestion(const std::string& colorShape);
    void SetupButtons();
    /// The switch between the number keys and the shape keys.
    void SetShapeKeypadActive(bool isActive);

    int _allShapesLength = 4;
    int _allColoursLength = 3;
    std::string _answer;
};

/// The shape challenge under a picture of the app it leads to.
class ShapeImageChallenge : public ShapeChallenge {
public:
    explicit ShapeImageChallenge(const Flow::FlowParameters& parameters = {});

    std::string GetName() const override { return "ShapeImage"; }
    void EnableUI() override;

protected:
    void SetLocalizedShapeQuestion(const std::string& colorShape) override;

private:
    void SetupImageUI();

    std::shared_ptr<Texture> _image;
    std::shared_ptr<Texture> _mask;
};

/// Pick the T-shirt with the named picture.
class ExitGateChallenge : public AgeGateChallenge {
public:
    enum class ChallengeGraphic { Apple, Cloud, Flower, Heart, House, Leaf, Airplane, Star, Sun };

    explicit ExitGateChallenge(std::vector<std::string> exitGateImages);

    std::string GetName() const override { return "ExitGate"; }
    void EnableUI() override;
    void DisableUI() override;
    void Reset() override;
    /// A wrong pick shakes the screen; every picture fades either way.
    bool IsValidResponse(const std::string& input) override;
    /// The picture to pick. The kind does not count as answerable: its answer is never shown.
    std::string GetAnswer() const override { return _answer; }

    static std::string GetPath(ChallengeGraphic picture);
    static ChallengeGraphic GenerateRandomChallengeGraphic(const std::vector<ChallengeGraphic>& pool);
    /// The configured names that are pictures, without repeats; the default list when none is.
    std::vector<ChallengeGraphic> GetPicturePool() const;

    std::vector<Ref<UI::KUIButton>> ChallengeButtons;
    std::vector<Ref<ExitGateShirtGraphic>> ChallengeGraphics;
    std::vector<std::string> ConfiguredExitGateImages;

protected:
    bool IsComplete(const std::string& input) const override { return !_answer.empty() && !input.empty(); }
    virtual void SetLocalizedChallengeGraphicQuestion(const std::string& name);
    void SetupButtons();
    void SetExitGateActive(bool isActive);

    std::string _answer;
};

/// The store-page gate: the T-shirt pick under the other app's picture and name.
class ExitGateImageChallenge : public ExitGateChallenge {
public:
    ExitGateImageChallenge(std::vector<std::string> exitGateImages, const Flow::FlowParameters& parameters);

    std::string GetName() const override { return "ExitShapeImage"; }
    void EnableUI() override;
    static void SetShowESRBLogoInExitGate(AgeGateViewUi& ui, bool isShown);

protected:
    void SetLocalizedChallengeGraphicQuestion(const std::string& name) override;

private:
    void SetupImageUI();

    std::string _appName;
    std::shared_ptr<Texture> _image;
    std::shared_ptr<Texture> _mask;
};

/// An age typed on the keypad and submitted with OK; one answer decides, and an age within the bounds is stored as
/// a birth year.
class MixedAudienceChallenge : public AgeGateChallenge {
public:
    static constexpr int AgeStringLength = 3;
    static constexpr int MaxAgeStringLength = 3;

    std::string GetName() const override { return "Age"; }
    bool GetEnableOkButton() const override { return true; }
    bool GetEnableResetInputButton() const override { return true; }
    bool GetChallengeOnButtonPress() const override { return false; }
    int GetMaxInputLength() const override { return MaxAgeStringLength; }

    void Reset() override;
    bool IsValidResponse(const std::string& input) override;
    /// Neither counted, retried nor reported.
    void Attempt(const std::string& input, const std::function<void(AgeGateChallengeResponse)>& onResponse) override;
    static void SaveBirthYear(UserInfo* info, int year);

    int MaxAge = DefaultMaxAge;
    int MinAge = DefaultMinAge;
};

}
