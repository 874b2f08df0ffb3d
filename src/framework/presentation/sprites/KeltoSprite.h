#pragma once

#include "engine/animation/IClipTextChecker.h"
#include "engine/render/MeshRenderer.h"
#include "framework/presentation/sprites/KeltoSpriteAtlasData.h"
#include "framework/presentation/sprites/SpriteReference.h"

namespace Engine {
class Shader;
}

namespace Kelto::Sprites {

/// Draws one sprite of an atlas, at the resolution that suits the screen, through its object's `MeshRenderer`, which
/// it adds if need be. In a file: `<KeltoSprite sprite="Kitchen/Puff" />`, or `atlasData` and `currentSprite`.
///
/// A material that is put on the renderer survives changes of sprite; only its main texture follows.
class KeltoSprite : public Component, public IClipTextChecker {
public:
    using MaterialCallback = Callback<void(std::shared_ptr<Material>)>;

    static constexpr float DefaultDpi = 132;
    static constexpr float DefaultScreenScale = 1;

    static void Describe(Fields<KeltoSprite>& fields);

    static float GetScreenScale();
    /// Overrides the screen's own density, and rebuilds every active sprite.
    static void SetScreenScale(float scale);
    static std::shared_ptr<Shader> FindShader(const std::string& name);

    bool UsingOriginalMaterial = true;
    std::optional<SpriteData> CurrentSpriteData;
    std::string CurrentMaterialPath;
    std::shared_ptr<Material> CurrentLoadedMaterial;

    Ref<KeltoSpriteAtlasData> GetAtlasData() const { return _atlasData; }
    void SetAtlasData(Ref<KeltoSpriteAtlasData> atlas);
    const std::string& GetCurrentSprite() const { return _currentSprite; }
    void SetCurrentSprite(std::string name);
    /// -1 without an atlas.
    int GetSpriteId() const;
    /// An id outside the atlas is ignored.
    void SetSpriteId(int id);
    /// 0, the first sprite, for a name that the atlas lacks.
    int GetSpriteIdFromName(std::string_view name) const;
    const std::vector<SpriteData>& GetSpriteDataList() const { return _atlasData->GetSpriteDataList(); }

    virtual void SwitchSprite(std::string_view name) { SetSpriteId(GetSpriteIdFromName(name)); }
    /// Shows nothing new until a sprite is chosen.
    virtual void SwitchCollection(Ref<KeltoSpriteAtlasData> newAtlas);
    void SwitchCollectionAndSprite(Ref<KeltoSpriteAtlasData> newAtlas, int newSpriteId);
    void SwitchCollectionAndSprite(Ref<KeltoSpriteAtlasData> newAtlas, std::string newSpriteName);

    Color GetColor() const { return _color; }
    void SetColor(Color color);
    float GetAlpha() const { return _alpha; }
    virtual void SetAlpha(float alpha);
    bool GetUseVertexColor() const { return _useVertexColor; }
    void SetUseVertexColor(bool useVertexColor);

    Ref<MeshRenderer> GetMeshRenderer();
    const std::shared_ptr<Mesh>& GetSpriteMesh();
    /// Whether its picture is drawn at a point of the world, more opaque than `alpha`, whether its renderer draws it
    /// or not; false before its page has come.
    bool IsDrawnAt(Vector3 point, float alpha = 0.5f);
    bool IsUsingOriginalMaterial();
    const std::optional<AssetBundle>& GetSourceBundle() const { return _sourceBundle; }
    void SetSourceBundle(std::optional<AssetBundle> bundle) { _sourceBundle = std::move(bundle); }
    /// The largest resolution that has the sprite and is not finer than the screen. Null when the atlas has none.
    const AtlasDataResolution* GetResolution(bool getDefaultResolution) const;
    bool DoesMaterialExsitForResolution(const std::string& resourcesPath) const;

    virtual void Refresh(bool checkForOriginalMaterial);
    /// Starts afresh, with the atlas's own material.
    void Rebuild();
    virtual void Build(bool checkForOriginalMaterial);
    virtual void Clean();
    /// Lets go of the atlas, and with `resourceUnload` of its material too; other sprites keep theirs.
    virtual void Unload(bool resourceUnload);

    /// Turns the numeric id of the older format into a name, as loading does. A sprite with such an id draws nothing.
    virtual void OnBeforeSerialize();

    void WhenLoaded() override;
    void WhenCopied(const Described& original) override;
    void WhenAnimated() override;
    void CheckClipText(std::string_view field, const std::string& text) const override;

protected:
    void WhenCreated() override;
    void WhenDestroyed() override;

    virtual void PreBuild();
    virtual void UpdateMaterial();
    virtual void UpdateColors();
    void CheckForOriginalMaterial();
    virtual void IsCurrentMaterialOriginal(Callback<void(bool)> callback);
    /// Looks in the bundle or the resources, and then among the addressable assets, which answer in a later frame.
    void GetMaterialAsync(const std::string& resourcesPath, const MaterialCallback& materialLoaded);

    float _alpha = 1;

private:
    static constexpr int NoLegacyId = -1;

    const AtlasDataResolution* ReadResolution();
    std::shared_ptr<Material> LoadMaterial(const std::string& resourcesPath) const;
    void OnMaterialReceived(std::shared_ptr<Material> material);
    void LoadAddressableMaterial(const MaterialCallback& materialLoaded);
    void OnAddressableLoadDone();
    void FailAddressableLoad(std::string_view reason);
    void UnloadAddressableMaterial();

    static inline float s_customScreenScale = -1;

    /// The short form in a file; it is spent once loaded.
    SpriteReference _sprite;
    AtlasReference _atlasData;
    Color _color = Color::White();
    std::string _currentSprite;
    int _spriteId = NoLegacyId;
    std::optional<AssetBundle> _sourceBundle;
    std::shared_ptr<Mesh> _mesh;
    /// An index into the atlas's resolutions.
    std::optional<size_t> _resolution;
    Ref<MeshRenderer> _meshRenderer;
    bool _useVertexColor = true;
    bool _isDestroyed = false;

    bool _addressableLoaded = false;
    bool _addressableLoading = false;
    bool _addressableUnloadRequested = false;
    bool _delayOneFrameActive = false;
    Event<std::shared_ptr<Material>> _onMaterialLoaded;
    std::string _materialReference;
    std::shared_ptr<ResourceRequest<Material>> _materialOperation;
};

}
