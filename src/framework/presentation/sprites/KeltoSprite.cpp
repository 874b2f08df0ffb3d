/*
 * Turns an atlas and a sprite name into a mesh and a material on the object's renderer. Changes of
 * sprite, atlas or screen scale end in Build, where PreBuild picks the sprite's record, the mesh
 * is filled from it, and the material is requested last. The material reaches OnMaterialReceived
 * at once when it is at hand, or later through the addressable load. The chosen resolution is
 * cached as an index, which has to be dropped whenever the atlas, the sprite or the scale changes.
 * Build does nothing while an old numeric id is still pending or once the sprite is destroyed.
 */
#include "framework/presentation/sprites/KeltoSprite.h"

#include "engine/core/Strings.h"
#include "engine/platform/DeviceFacts.h"
#include "engine/platform/Window.h"
#include "engine/reflection/Fields.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture2D.h"
#include "engine/resources/Companions.h"
#include "framework/foundation/time/DelayCall.h"

namespace Kelto::Sprites {

REGISTER_TYPE(KeltoSprite, Component);
REGISTER_COMPANION(KeltoSprite, MeshRenderer);

namespace {

// Squared length of a colour change of about 0.00001. One step of an 8-bit channel, 1/255, squares
// to about 0.000015 and so still counts as a change.
constexpr float SameColorDistanceSquared = 9.99999944e-11f;

// Bundles are asked by bare name, without folder or extension: "Atlases/Kitchen.mat" becomes
// "Kitchen".
std::string NameInBundle(const std::string& resourcesPath) { return std::filesystem::path(resourcesPath).stem(); }

/// Unlike a tablet's, a window's density changes when it is resized.
void RefreshResizedSprites() {
    for (const Ref<KeltoSprite>& sprite : FindComponents<KeltoSprite>(eSearch::INCLUDE_INACTIVE)) {
        // Chooses afresh instead of calling ReadResolution, whose cached index still belongs to
        // the density before the resize.
        const AtlasDataResolution* resolution = sprite->GetResolution(false);
        const SpriteData* wanted = resolution ? resolution->FindSpriteData(sprite->GetCurrentSprite()) : nullptr;
        // A sprite is rebuilt only if the new density puts it on another material, so most steps
        // of a resize that stay within one density cost no rebuild.
        if (wanted && sprite->CurrentSpriteData && wanted->Material != sprite->CurrentSpriteData->Material)
            sprite->Refresh(true);
    }
}

void FollowWindowDensity() { Window::Resized.Add(&RefreshResizedSprites); }

}

REGISTER_HOOK(ENGINE_START, FollowWindowDensity);

void KeltoSprite::Describe(Fields<KeltoSprite>& fields) {
    fields.Optional("sprite", &KeltoSprite::_sprite);
    fields.Optional("atlasData", &KeltoSprite::_atlasData);
    fields.Optional("currentSprite", &KeltoSprite::_currentSprite);
    fields.Optional("color", &KeltoSprite::_color);
    fields.Optional("alpha", &KeltoSprite::_alpha);
    fields.Optional("spriteId", &KeltoSprite::_spriteId);
    fields.Optional("useVertexColor", &KeltoSprite::_useVertexColor);
    fields.Copied("currentMaterialPath", &KeltoSprite::CurrentMaterialPath);
    fields.Copied("currentLoadedMaterial", &KeltoSprite::CurrentLoadedMaterial);
    fields.Copied("sourceBundle", &KeltoSprite::_sourceBundle);
    fields.Method("SwitchSprite", &KeltoSprite::SetCurrentSprite);
}

// A custom scale wins over the window's density. Otherwise 264 dpi gives 264 / 132 = 2.
float KeltoSprite::GetScreenScale() {
    if (s_customScreenScale > 0) return s_customScreenScale;
    // Static, so the model is read and searched once per run.
    static const bool isSlowModel = Strings::Contains(Strings::ToLower(DeviceFacts::GetModel()), "iphone4");
    return isSlowModel ? DefaultScreenScale : Window::GetDpi() / DefaultDpi;
}

void KeltoSprite::SetScreenScale(float scale) {
    // Written as a negated comparison so that NaN is turned away along with zero and negative
    // scales.
    if (!(scale > 0) || scale == s_customScreenScale) return;
    s_customScreenScale = scale;
    for (const Ref<KeltoSprite>& sprite : FindComponents<KeltoSprite>())
        sprite->Refresh(true);
}

std::shared_ptr<Shader> KeltoSprite::FindShader(const std::string& name) { return Shader::Find(name); }

void KeltoSprite::WhenLoaded() {
    // Taking the reference out leaves _sprite empty, so WhenAnimated later acts only on one that
    // has been written since.
    if (const SpriteReference sprite = std::exchange(_sprite, {}); sprite.Atlas) {
        if (_atlasData) throw Error("A sprite takes either sprite or atlasData, not both");
        _atlasData = sprite.Atlas;
        // A name given in currentSprite takes precedence over the one in the short form.
        if (_currentSprite.empty()) _currentSprite = sprite.Name;
    }
    if (!_currentSprite.empty()) SpriteReference{_atlasData, _currentSprite}.Check();
    // The two opacities are multiplied once and then kept equal: a colour alpha of 0.5 with an
    // alpha of 0.5 leaves 0.25 in both.
    _alpha = _color.a *= _alpha;
    // Has to come before Build, which returns at once while a numeric id is pending.
    OnBeforeSerialize();
    // Built before any hook runs, so that other components find its bounds and material whatever their order.
    Build(true);
}

void KeltoSprite::WhenCopied(const Described&) { Build(true); }

// Both getters are called for their side effects: the first adds the renderer if there is none,
// the second builds the mesh.
void KeltoSprite::WhenCreated() {
    GetMeshRenderer();
    GetSpriteMesh();
}

void KeltoSprite::WhenAnimated() {
    if (const SpriteReference sprite = std::exchange(_sprite, {}); sprite.Atlas)
        SwitchCollectionAndSprite(sprite.Atlas, sprite.Name);
    // A clip writes the name straight into the field, past SetCurrentSprite, so the change shows
    // only as a difference from the record last built.
    if (CurrentSpriteData && CurrentSpriteData->Name != _currentSprite) Refresh(false);
    // A clip writes either the alpha or the whole colour.
    const bool colorChanged = _mesh && !_mesh->GetColors().empty() && _mesh->GetColors()[0].a != _color.a;
    // The mesh still holds the alpha last applied. If it is 1 and _color.a is now 0.5, the colour
    // was written and its alpha wins; if _color.a is still 1, _alpha is taken, whether or not it
    // changed.
    SetAlpha(colorChanged ? _color.a : _alpha);
}

void KeltoSprite::CheckClipText(std::string_view field, const std::string& text) const {
    if (field != "currentSprite") throw Error("a clip changes the picture through currentSprite");
    // Before loading has spent the short form, the atlas is still found in _sprite, so that one is
    // asked first.
    const Ref<KeltoSpriteAtlasData> atlas = _sprite.Atlas ? Ref<KeltoSpriteAtlasData>(_sprite.Atlas) : GetAtlasData();
    if (atlas) SpriteReference{atlas, text}.Check();
}

void KeltoSprite::WhenDestroyed() {
    // Set first, because Unload reaches Build through SetAtlasData, and because GetMeshRenderer
    // must not add a new renderer during destruction.
    _isDestroyed = true;
    Unload(_addressableLoaded || _addressableLoading);
    _mesh.reset();
}

void KeltoSprite::OnBeforeSerialize() {
    // An id that cannot be translated yet is kept rather than dropped, so a later call can still
    // resolve it.
    if (_spriteId < 0 || !_atlasData || _atlasData->GetCreatedVersion().empty() ||
        _spriteId >= _atlasData->GetSpriteCount())
        return;
    _currentSprite = _atlasData->GetSpriteDataByIndex(_spriteId).Name;
    // Cleared before Refresh, since Build refuses to run while an id is pending.
    _spriteId = NoLegacyId;
    Refresh(false);
}

void KeltoSprite::SetAtlasData(Ref<KeltoSpriteAtlasData> atlas) {
    if (atlas == GetAtlasData()) return;
    _atlasData = atlas;
    // The cached index points into the former atlas's list. The sprite name is kept, and PreBuild
    // replaces it if the new atlas lacks it.
    _resolution.reset();
    Build(true);
}

void KeltoSprite::SetCurrentSprite(std::string name) {
    if (name == _currentSprite) return;
    _currentSprite = std::move(name);
    // The resolution is chosen again as well, because the choice depends on which densities have
    // this sprite.
    Refresh(false);
}

int KeltoSprite::GetSpriteId() const {
    // The cap matters for an empty atlas, where the name lookup falls back to 0 and the count
    // gives 0 - 1 = -1.
    return _atlasData ? std::min(GetSpriteIdFromName(_currentSprite), _atlasData->GetSpriteCount() - 1) : -1;
}

void KeltoSprite::SetSpriteId(int id) {
    if (_atlasData && id >= 0 && id < _atlasData->GetSpriteCount()) SetCurrentSprite(_atlasData->GetSprites()[id]);
}

int KeltoSprite::GetSpriteIdFromName(std::string_view name) const {
    return _atlasData ? _atlasData->FindSpriteId(name).value_or(0) : 0;
}

void KeltoSprite::SwitchCollection(Ref<KeltoSpriteAtlasData> newAtlas) {
    if (!newAtlas) return;
    if (newAtlas != GetAtlasData()) {
        _atlasData = newAtlas;
        // With the name emptied, SetCurrentSprite sees a change even when both atlases have a
        // sprite of the same name. Nothing is built here, so the former picture stays until then.
        _currentSprite.clear();
        _resolution.reset();
        _spriteId = NoLegacyId;
    }
    _sourceBundle = newAtlas->GetSourceBundle();
}

void KeltoSprite::SwitchCollectionAndSprite(Ref<KeltoSpriteAtlasData> newAtlas, int newSpriteId) {
    // A null atlas is ignored here, and the sprite is then looked up in the present atlas.
    SwitchCollection(newAtlas);
    SetSpriteId(newSpriteId);
}

void KeltoSprite::SwitchCollectionAndSprite(Ref<KeltoSpriteAtlasData> newAtlas, std::string newSpriteName) {
    SwitchCollection(newAtlas);
    // Going through the id means that an unknown name selects the first sprite.
    SetSpriteId(GetSpriteIdFromName(newSpriteName));
}

void KeltoSprite::SetColor(Color color) {
    const Vector4 change = (color - _color).ToVector();
    // Near-equal colours stop here, which spares the mesh a new set of vertex colours.
    if (glm::dot(change, change) < SameColorDistanceSquared) return;
    _color = color;
    SetAlpha(color.a);
}

void KeltoSprite::SetAlpha(float alpha) {
    _alpha = _color.a = alpha;
    UpdateColors();
}

void KeltoSprite::UpdateColors() {
    // Needs one colour per vertex, so Build calls this after setting the vertices. Without a mesh
    // the colour just waits in _color for the next build.
    if (_mesh && _useVertexColor) _mesh->SetColors(std::vector(_mesh->GetVertices().size(), _color));
}

void KeltoSprite::SetUseVertexColor(bool useVertexColor) {
    if (useVertexColor == _useVertexColor) return;
    _useVertexColor = useVertexColor;
    // UpdateColors writes colours but does not remove them, so switching them off takes a new
    // mesh. Clean also takes the material off the renderer, so a replaced material does not
    // survive this.
    Clean();
    Build(true);
}

Ref<MeshRenderer> KeltoSprite::GetMeshRenderer() {
    if (!_meshRenderer && !_isDestroyed) _meshRenderer = GetObject().GetOrAddComponent<MeshRenderer>();
    return _meshRenderer;
}

const std::shared_ptr<Mesh>& KeltoSprite::GetSpriteMesh() {
    // The result can still be null, for instance when there is no atlas to build from.
    if (!_mesh || _mesh->GetUvs().empty()) Build(true);
    return _mesh;
}

bool KeltoSprite::IsDrawnAt(Vector3 point, float alpha) {
    const std::shared_ptr<Mesh>& mesh = GetSpriteMesh();
    const Ref<MeshRenderer> renderer = GetMeshRenderer();
    const std::shared_ptr<Material> material = renderer ? renderer->GetSharedMaterial() : nullptr;
    const auto page = material ? std::dynamic_pointer_cast<Texture2D>(material->GetMainTexture()) : nullptr;
    if (!mesh || !page || page->GetWidth() <= 0 || page->GetHeight() <= 0) return false;
    const std::vector<Vector3>& vertices = mesh->GetVertices();
    const std::vector<Vector2>& uvs = mesh->GetUvs();
    if (vertices.empty() || uvs.size() != vertices.size()) return false;
    // A sprite is a quad square to its object, its page laid on it square too: the corners give both boxes.
    Vector2 low(vertices.front()), high(vertices.front()), lowUv(uvs.front()), highUv(uvs.front());
    for (size_t corner = 1; corner < vertices.size(); ++corner)
        for (const int axis : {0, 1}) {
            // Tracks each axis on its own and takes the texture coordinate from the same corner,
            // so a mirrored sprite works too: its lowUv is simply greater than its highUv.
            if (vertices[corner][axis] < low[axis]) {
                low[axis] = vertices[corner][axis];
                lowUv[axis] = uvs[corner][axis];
            }
            if (vertices[corner][axis] > high[axis]) {
                high[axis] = vertices[corner][axis];
                highUv[axis] = uvs[corner][axis];
            }
        }
    const Vector2 local(GetObject().InverseTransformPoint(point));
    // Besides points outside the box, this turns away a box without width or height, which would
    // cause a division by zero below.
    if (local.x < low.x || local.y < low.y || local.x > high.x || local.y > high.y || high.x <= low.x ||
        high.y <= low.y)
        return false;
    // Interpolates between the corners: with x from 0 to 2 and u from 0.25 to 0.75, a local x of
    // 0.5 gives 0.25 + 0.25 * 0.5 = 0.375.
    const Vector2 uv = lowUv + (local - low) / (high - low) * (highUv - lowUv);
    return page->GetPixelBilinear(uv.x, uv.y).a > alpha;
}

const AtlasDataResolution* KeltoSprite::GetResolution(bool getDefaultResolution) const {
    if (!_atlasData || _atlasData->GetResolutions().empty()) return nullptr;
    const std::vector<AtlasDataResolution>& resolutions = _atlasData->GetResolutions();
    // The last entry is the fallback, taken without checking its scale or that it has the sprite,
    // so callers must still test the record.
    const AtlasDataResolution* candidate = &resolutions.back();
    if (getDefaultResolution) return candidate;

    const float screenScale = GetScreenScale();
    // Walks from the back and stops at the first scale above the screen's, which relies on the
    // list running from fine to coarse. With scales 4, 2, 1 and a screen of 2 it starts at 1,
    // accepts 2 and stops at 4. A density without the sprite is passed over without ending the
    // walk.
    for (auto next = resolutions.rbegin() + 1; next != resolutions.rend() && next->GetScale() <= screenScale; ++next) {
        const SpriteData* record = next->FindSpriteData(_currentSprite);
        // The material is actually loaded as a test, from the bundle or the resources only, so a
        // density whose material neither can supply is not chosen.
        if (record && !record->Material.empty() && DoesMaterialExsitForResolution(record->Material)) candidate = &*next;
    }
    return candidate;
}

const AtlasDataResolution* KeltoSprite::ReadResolution() {
    // Computed on first use and kept until reset, because choosing may load materials. The
    // pointer's distance from the start of the list is the index.
    if (!_resolution)
        if (const AtlasDataResolution* chosen = GetResolution(false))
            _resolution = chosen - _atlasData->GetResolutions().data();
    return _resolution && _atlasData ? &_atlasData->GetResolutions()[*_resolution] : nullptr;
}

void KeltoSprite::Refresh(bool checkForOriginalMaterial) {
    _resolution.reset();
    Build(checkForOriginalMaterial);
}

void KeltoSprite::Rebuild() {
    // Taking the renderer's material off first makes Build treat the atlas's own as the original
    // and put it on whole.
    Clean();
    Build(true);
    // Set outright as well, since Build can return before it reaches the check.
    UsingOriginalMaterial = true;
}

void KeltoSprite::PreBuild() {
    if (!_atlasData) return;
    // An unknown or empty name becomes the first sprite's, and _currentSprite itself is
    // overwritten. This comes before the resolution is read, as that choice looks for the name.
    if (!_atlasData->FindSpriteId(_currentSprite) && _atlasData->GetSpriteCount() > 0)
        _currentSprite = _atlasData->GetSprites().front();
    const AtlasDataResolution* resolution = ReadResolution();
    const SpriteData* record = resolution ? resolution->FindSpriteData(_currentSprite) : nullptr;
    CurrentSpriteData = record ? std::optional(*record) : std::nullopt;
}

void KeltoSprite::Build(bool checkForOriginalMaterial) {
    if (_spriteId != NoLegacyId || _isDestroyed) return;
    PreBuild();
    // Leaves the previous mesh and material untouched when there is nothing to draw.
    if (!_atlasData || !CurrentSpriteData || CurrentSpriteData->Vertices.empty()) return;

    if (!_mesh) _mesh = std::make_shared<Mesh>();
    GetMeshRenderer()->SetMesh(_mesh);
    _mesh->SetVertices(CurrentSpriteData->Vertices);
    _mesh->SetUvs(CurrentSpriteData->Uvs);
    _mesh->SetTriangles(CurrentSpriteData->Indices);
    UpdateColors();

    // With a page at hand the check costs nothing, and it notices a material that was swapped since the last build.
    if (checkForOriginalMaterial || CurrentLoadedMaterial) CheckForOriginalMaterial();
    // Must follow the check, which compares the renderer with the material of the previous build;
    // this call may replace CurrentLoadedMaterial.
    UpdateMaterial();
}

// Keeps the atlas, the sprite name and the loaded material, so a following Build can restore the
// picture.
void KeltoSprite::Clean() {
    _mesh.reset();
    _resolution.reset();
    if (const Ref<MeshRenderer> renderer = GetMeshRenderer()) {
        renderer->SetMesh(nullptr);
        renderer->SetSharedMaterial(nullptr);
    }
}

bool KeltoSprite::IsUsingOriginalMaterial() {
    // When the comparison has to wait for an addressable load, the value returned is the last one
    // known.
    CheckForOriginalMaterial();
    return UsingOriginalMaterial;
}

void KeltoSprite::CheckForOriginalMaterial() {
    const Ref<MeshRenderer> renderer = GetMeshRenderer();
    // An empty renderer counts as original, which lets OnMaterialReceived put the whole material
    // on it.
    if (!renderer || !renderer->GetSharedMaterial())
        UsingOriginalMaterial = true;
    else if (CurrentLoadedMaterial)
        UsingOriginalMaterial = renderer->GetSharedMaterial() == CurrentLoadedMaterial;
    else
        IsCurrentMaterialOriginal({this, [this](bool isOriginal) { UsingOriginalMaterial = isOriginal; }});
}

void KeltoSprite::IsCurrentMaterialOriginal(Callback<void(bool)> callback) {
    // Compares with the fallback resolution's material. The lookup goes through GetMaterialAsync,
    // so it can also change CurrentLoadedMaterial.
    const AtlasDataResolution* resolution = GetResolution(true);
    const SpriteData* record = resolution ? resolution->FindSpriteData(_currentSprite) : nullptr;
    if (!record) return callback(true);
    GetMaterialAsync(record->Material, {this, [this, callback](const std::shared_ptr<Material>& material) {
                                            callback(!_meshRenderer || _meshRenderer->GetSharedMaterial() == material);
                                        }});
}

void KeltoSprite::UpdateMaterial() {
    if (CurrentSpriteData) GetMaterialAsync(CurrentSpriteData->Material, {this, &KeltoSprite::OnMaterialReceived});
}

void KeltoSprite::OnMaterialReceived(std::shared_ptr<Material> material) {
    const Ref<MeshRenderer> renderer = GetMeshRenderer();
    if (!renderer || !material || renderer->GetSharedMaterial() == material) return;
    // With the original material, or none, the material is exchanged whole. Otherwise somebody has
    // replaced it, and only the texture may change.
    if (UsingOriginalMaterial || !renderer->GetSharedMaterial()) return renderer->SetSharedMaterial(material);

    // The renderer's own copy changes, since sprites on other pages may share the material.
    const std::shared_ptr<Texture> page = material->GetMainTexture();
    if (page && page != renderer->GetSharedMaterial()->GetMainTexture()) renderer->GetMaterial()->SetMainTexture(page);
}

bool KeltoSprite::DoesMaterialExsitForResolution(const std::string& resourcesPath) const {
    return LoadMaterial(resourcesPath) != nullptr;
}

std::shared_ptr<Material> KeltoSprite::LoadMaterial(const std::string& resourcesPath) const {
    // The sprite's own bundle goes before the atlas's. With neither, the full path is looked up in
    // the resources.
    const std::optional<AssetBundle>& bundle =
        _sourceBundle || !_atlasData ? _sourceBundle : _atlasData->GetSourceBundle();
    return bundle ? bundle->Load<Material>(NameInBundle(resourcesPath)) : Resources::Load<Material>(resourcesPath);
}

void KeltoSprite::GetMaterialAsync(const std::string& resourcesPath, const MaterialCallback& materialLoaded) {
    // The atlas's bundle is adopted before the path is compared, since it decides in which form
    // the path is stored.
    if (!_sourceBundle && _atlasData) _sourceBundle = _atlasData->GetSourceBundle();
    if (CurrentMaterialPath != resourcesPath) {
        CurrentMaterialPath = _sourceBundle ? NameInBundle(resourcesPath) : resourcesPath;
        const std::shared_ptr<Material> material = LoadMaterial(resourcesPath);
        // Without a bundle a failed load empties CurrentLoadedMaterial, and that sends the request
        // on to the addressable assets below.
        if (material || !_sourceBundle) CurrentLoadedMaterial = material;
        // A bundled material is given the shader that FindShader returns for the same name, and
        // keeps its own if there is none.
        if (material && _sourceBundle && material->GetShader())
            if (const auto shader = FindShader(material->GetShader()->GetName())) material->SetShader(shader);
    }
    if (!CurrentLoadedMaterial) LoadAddressableMaterial(materialLoaded);
    if (CurrentLoadedMaterial) materialLoaded(CurrentLoadedMaterial);
}

void KeltoSprite::LoadAddressableMaterial(const MaterialCallback& materialLoaded) {
    _onMaterialLoaded.Add(materialLoaded);
    // The first caller starts the load; those that come while it runs only add their callback and
    // share its result.
    if (std::exchange(_addressableLoading, true)) return;

    const AtlasDataResolution* resolution = ReadResolution();
    const SpriteData* record = resolution ? resolution->FindSpriteData(_currentSprite) : nullptr;
    if (!record) return FailAddressableLoad("the atlas has no record of the sprite");
    const std::optional<std::string> reference =
        resolution->GetMaterialAssetReference(record->MaterialAssetReferenceGuid);
    // Having no reference is an ordinary outcome, so the empty reason ends the request without a
    // warning.
    if (!reference) return FailAddressableLoad({});

    // An operation for the same reference is used again, and a different reference replaces it.
    if (!_materialOperation || _materialReference != *reference)
        _materialOperation = Resources::LoadAsync<Material>(*reference);
    _materialReference = *reference;
    _materialOperation->WhenDone({this, &KeltoSprite::OnAddressableLoadDone});
}

void KeltoSprite::OnAddressableLoadDone() {
    if (!_materialOperation->Result) {
        FailAddressableLoad(fmt::format("there is no material \"{}\"", _materialReference));
        // Dropped after a failure so that the next request starts a new load instead of reusing
        // this one.
        _materialOperation.reset();
    } else {
        CurrentLoadedMaterial = _materialOperation->Result;
        _addressableLoaded = true;
        _addressableLoading = false;
        // The callbacks are taken out before they run, so one that requests a material again joins
        // a fresh list and not the one being called.
        std::exchange(_onMaterialLoaded, {})(CurrentLoadedMaterial);
    }
    // Carries out an unload that was requested during the load, whether the load succeeded or
    // failed.
    if (std::exchange(_addressableUnloadRequested, false)) Unload(true);
}

void KeltoSprite::FailAddressableLoad(std::string_view reason) {
    _addressableLoading = false;
    // Waiting callbacks are discarded without being called, so the renderer keeps what it had.
    _onMaterialLoaded.Clear();
    if (!reason.empty()) Log::Warning("The material of {} could not be loaded: {}", GetLogName(), reason);
}

void KeltoSprite::Unload(bool resourceUnload) {
    if (resourceUnload) {
        // A running load is left to finish, and OnAddressableLoadDone then unloads. A finished one
        // is released a frame later, and _delayOneFrameActive keeps repeated calls from scheduling
        // that twice.
        if (_addressableLoading)
            _addressableUnloadRequested = true;
        else if (_materialOperation && !std::exchange(_delayOneFrameActive, true))
            DelayCall::ByOneFrame({this, &KeltoSprite::UnloadAddressableMaterial});
        // The page leaves memory with its last holder.
        if (_meshRenderer && _meshRenderer->GetSharedMaterial() == CurrentLoadedMaterial)
            _meshRenderer->SetSharedMaterial(nullptr);
        CurrentLoadedMaterial.reset();
    }
    _resolution.reset();
    // Build runs from here but stops for want of an atlas, so the mesh keeps its shape.
    SetAtlasData(nullptr);
    CurrentMaterialPath.clear();
    CurrentSpriteData.reset();
}

void KeltoSprite::UnloadAddressableMaterial() {
    // Cleared even when the release is skipped below, or no later unload could schedule another.
    _delayOneFrameActive = false;
    // A load that has started since then needs its operation.
    if (_addressableLoading) return;
    // Operation and reference go together, since LoadAddressableMaterial compares the reference to
    // decide whether the operation can be reused.
    _materialOperation.reset();
    _materialReference.clear();
}

}
