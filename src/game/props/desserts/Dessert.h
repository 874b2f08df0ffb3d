#pragma once

#include "game/recipe/RecipeItem.h"

#include <optional>

namespace Engine {
class Material;
class Renderer;
}

namespace Kelto::Sprites {
class KeltoSprite;
}

namespace Kelto::Sprites::Animations {
class KeltoAnimatedSprite;
}

namespace Kelto::Baking {

class AssembleController;

/// The average tint of the recipe's bowl of that id, if the recipe has one.
std::optional<Color> TintOfBowl(const std::string& bowlId);

/// The dessert being made. It takes its colour from the bowl it was made from, or a default one when the recipe
/// uses no food colouring, and paints its sprites with it.
class Dessert : public RecipeItem {
public:
    static void Describe(Fields<Dessert>& fields);

    /// White until a colour is given.
    virtual Color GetDessertMainColor() const;
    virtual const std::vector<Color>& GetDessertColors() const { return m_DessertColors; }
    virtual void UpdateDessertColor(Color color);
    /// What its crumbs are when it has no colour of its own.
    Color GetCrumbsColor() const { return m_CrumbsColor; }
    Ref<AssembleController> GetAssembleController() const { return m_AssembleController; }
    /// What holds it up from inside and stays once it is eaten, as the sticks of pops: none for most desserts.
    virtual std::vector<Ref<Renderer>> GetHolders() const { return {}; }
    /// Whether its holders hold it only where their pictures are drawn, as the core of an apple, narrow at its waist,
    /// rather than across their whole boxes, as sticks do.
    virtual bool IsHeldWhereItsHoldersAreDrawn() const { return false; }
    /// What each of its holders holds up, in the order of `GetHolders`, as each pop of a bunch on its own stick;
    /// without holders, each part that it is heaped of, as each brownie and the scoop in a sundae's glass; none where
    /// that is not known.
    virtual std::vector<std::vector<Ref<Renderer>>> GetHeldParts() const { return {}; }
    /// What it stands on and stays once it is eaten, as the plate under a cake or an apple, if its scene names one.
    Ref<SceneObject> GetPlate() const { return m_Plate; }
    /// Whether it lies flat where it stands and is seen from above, as a tart: what its picture shows behind a bite
    /// lies beside it, not over it.
    bool IsFlat() const { return m_IsFlat; }
    /// How many bites across it takes at least, as a narrow sundae in its glass, so that the first bite of its scoop
    /// takes a bite of it; 0 where its bites are not held to its width.
    float GetBitesAcross() const { return m_BitesAcross; }
    /// How much of its picture, as a share, is eaten once it is all eaten, as of several pieces on a plate, whose last
    /// piece would otherwise go whole at the eating screen's own share; 0 where that share holds.
    float GetEatenShare() const { return m_EatenShare; }
    /// How many bites across each of its pieces takes, as each doughnut of a tray, seen from above and wider than it
    /// is high: its mouthful is of the piece's width; 0 where it is of its height.
    float GetPieceBitesAcross() const { return m_PieceBitesAcross; }
    /// Whether its pieces drawn round a hole are rings, as the doughnuts of a tray: what the bites leave of a ring lies
    /// where it lay, and of its band only what a bite shaved thin goes with it.
    bool HasRings() const { return m_HasRings; }
    /// Whether each edible decoration laid on it is eaten on its own, as the sweets heaped on a crispy square: a tap on
    /// the fruit eats that fruit, not the flower and the chocolate that touch it.
    bool HasDecorationsApart() const { return m_HasDecorationsApart; }
    void SetAssembleController(Ref<AssembleController> controller) { m_AssembleController = controller; }

    void Copy() override;

protected:
    void WhenDestroyed() override;

    Color m_DefaultColor = Color::White();
    bool m_UseDefaultColor = false;
    float m_LightenAmount = 0.1f;
    float m_DarkenAmount = 0.1f;
    Color m_CrumbsColor = Color::White();
    std::vector<Ref<Sprites::KeltoSprite>> m_AssetsAffectedByAverageColor;
    Ref<SceneObject> m_Plate;
    bool m_IsFlat = false;
    float m_BitesAcross = 0;
    float m_EatenShare = 0;
    float m_PieceBitesAcross = 0;
    bool m_HasRings = false;
    bool m_HasDecorationsApart = false;
    Ref<AssembleController> m_AssembleController;
    std::vector<Color> m_DessertColors;
};

/// One piece of a layered dessert, with the places where layers go on it.
class DessertPiece : public Component {
public:
    static void Describe(Fields<DessertPiece>& fields);

    /// Where the piece above stands while this one carries nothing, and once it does.
    Vector3 GetStartPosition() const;
    Vector3 GetFinalPosition() const;
    bool AreAllLayerAnchorEmpty() const;
    /// None outside the anchors.
    Ref<SceneObject> GetLayerAnchor(int index) const;

private:
    Ref<SceneObject> m_StartPosition;
    Ref<SceneObject> m_FinalPosition;
    std::vector<Ref<SceneObject>> m_LayerAnchors;
};

/// A dessert of stacked pieces that opens above one piece, so that a layer can go on it, and closes again.
class LayeredDessert : public Dessert {
public:
    /// World units that the pieces above the open one rise.
    static constexpr float UNSTACK_OFFSET = 200;
    static constexpr float STACKING_TIME = 0.75f;

    static void Describe(Fields<LayeredDessert>& fields);

    Ref<DessertPiece> GetPiece(int index) const;
    int GetPieceCount() const { return static_cast<int>(m_Pieces.size()); }
    Ref<SceneObject> GetDragHintAnchor() const { return m_DragHintAnchor; }
    /// Lifts every piece above that one, and calls back once the first of them is there.
    virtual void PreparePiece(int pieceIndex, Callback<> prepareCompleted);
    /// Where its layers are heaped of parts apart, each of what its layers hold: each picture of them on its own, but a
    /// sauce poured over them, which is of the part it was poured on.
    std::vector<std::vector<Ref<Renderer>>> GetHeldParts() const override;
    /// Where pieces 1 and up stand, restacked from piece 0 with those above `pieceIndex` lifted by `lift`.
    static std::vector<Vector3> StackedPositions(const std::vector<Ref<DessertPiece>>& pieces, int pieceIndex,
                                                 float lift);
    void CancelPiecePreparation();

protected:
    void WhenDestroyed() override;

private:
    void PrepareCompleted();

    std::vector<Ref<DessertPiece>> m_Pieces;
    Ref<SceneObject> m_DragHintAnchor;
    /// Whether what its layers hold lies heaped in parts apart, each eaten as a piece of its own, as the brownies and
    /// the scoop in a sundae's glass, rather than as one cake of layers.
    bool m_IsHeapedInParts = false;
    Callback<> m_PrepareCompletedAction;
};

/// What the conventional oven asks of what it bakes.
class IBakingItem {
public:
    virtual ~IBakingItem() = default;

    virtual void OnBaked() = 0;
    /// From 0 when baking starts to 1 when it is done.
    virtual void OnBaking(float ratio) = 0;
    virtual void Reset() = 0;
    virtual Vector3 ScaleInOven() = 0;
};

/// A dessert that bakes in the oven: it slides from its start to its end place as it bakes, and its steam fades out.
class BakedDessert : public RecipeItem, public IBakingItem {
public:
    static void Describe(Fields<BakedDessert>& fields);

    float GetRatio() const { return m_Ratio; }
    void SetRatio(float ratio);

    void OnBaked() override;
    void OnBaking(float ratio) override;
    void Reset() override;
    Vector3 ScaleInOven() override { return Vector3(1); }
    void Copy() override;
    float GetSteamAlpha() const;

protected:
    void WhenStarted() override;
    void WhenDestroyed() override;

private:
    void SetSteamAlpha(float alpha);

    Ref<SceneObject> m_BeginAnchor;
    Ref<SceneObject> m_EndAnchor;
    Ref<SceneObject> m_DessertAsset;
    Ref<Sprites::Animations::KeltoAnimatedSprite> m_Steam;
    float m_LightenAmount = 0.1f;
    float m_DarkenAmount = 0.1f;
    float m_Ratio = 0;
    float m_CurrentSteamDuration = 0;
    float m_FromSteamAlpha = 0;
    float m_ToSteamAlpha = 0;
    float m_SteamDuration = 4;
};

}
