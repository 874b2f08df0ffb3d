/*
 * Runs the layers of a controller's graph on a ClipRig. SetController builds the parameter values
 * and the layers; Play and CrossFade pass requests to those layers. Each Advance steps the layers,
 * mixes and shows one pose, and then lets behaviours and events run. The recorder stores the shown
 * poses, and playback replaces the whole step with one of them.
 */
#include "engine/animation/Animator.h"

#include <algorithm>

namespace Engine {

REGISTER_TYPE(Animator, Component);

void Animator::Describe(Fields<Animator>& fields) {
    fields.Optional("controller", &Animator::m_Controller);
    fields.Optional("clips", &Animator::m_Clips);
    fields.Optional("Clip", &Animator::m_Clips);
}

// Graphs are compared by pointer. When both controllers share one, the parameter values and layers
// stay as they are, so the running states carry on. Otherwise both are rebuilt, and a null
// controller leaves them empty.
void Animator::SetController(std::shared_ptr<AnimatorController> controller) {
    const bool isSameGraph = controller && m_Controller && controller->GetGraph() == m_Controller->GetGraph();
    m_Controller = std::move(controller);
    if (isSameGraph) return;

    m_Values.clear();
    m_Layers.clear();
    if (!m_Controller) return;
    const auto& graph = m_Controller->GetGraph();
    for (const AnimatorGraph::Parameter& parameter : graph->Parameters)
        m_Values[AnimatorId(parameter.Name).Hash] = {parameter.Value, parameter.Type == AnimatorGraph::eType::TRIGGER};
    for (int index = 0; index < std::ssize(graph->Layers); ++index)
        m_Layers.push_back(std::make_shared<AnimatorLayer>(this, graph, index));
}

bool Animator::IsInitialized() const { return m_Controller && GetObject().IsActiveInHierarchy(); }

// Floats, ints and bools keep their values; only triggers go back to 0.
void Animator::WhenDeactivated() {
    for (const auto& layer : m_Layers)
        layer->Restart();
    for (auto& [hash, value] : m_Values)
        if (value.IsTrigger) value.Number = 0;
}

// These are the graph's declarations with their starting values; GetFloat gives the current ones.
// The span points into the graph, so it must not outlive it.
std::span<const AnimatorGraph::Parameter> Animator::GetParameters() const {
    if (!m_Controller) return {};
    return m_Controller->GetGraph()->Parameters;
}

float Animator::GetFloat(AnimatorId id) const {
    const auto found = m_Values.find(id.Hash);
    return found == m_Values.end() ? 0 : found->second.Number;
}

// All parameter types share this float. An integer beyond 16777216 may be rounded: 16777217 reads
// back as 16777216.
void Animator::SetFloat(AnimatorId id, float value) {
    if (const auto found = m_Values.find(id.Hash); found != m_Values.end()) found->second.Number = value;
}

void Animator::ResetTrigger(AnimatorId id) {
    const auto found = m_Values.find(id.Hash);
    if (found != m_Values.end() && found->second.IsTrigger) found->second.Number = 0;
}

void Animator::Play(AnimatorId state, int layer, std::optional<float> normalizedTime) {
    Request(state, layer, 0, normalizedTime);
}

void Animator::CrossFade(AnimatorId state, float seconds, int layer) { Request(state, layer, seconds, {}); }

// Listed clips are wrapped in a controller of one layer, so from here on both ways of setting up
// an animator run alike.
void Animator::WhenLoaded() {
    if (m_Controller && !m_Clips.Clips.empty()) throw FormatError("An animator has a controller or clips, not both");
    if (!m_Clips.Clips.empty()) m_Controller = std::make_shared<AnimatorController>(m_Clips.Clips);
    if (m_Controller) ClipRig::Check(GetObject(), m_Controller->GetClips());
    // The member is emptied before the call. Otherwise SetController would find the same graph
    // already in place and return without building any layers.
    SetController(std::exchange(m_Controller, nullptr));
}

// Forces a rebuild in the same way, because each layer is constructed with a pointer to its
// animator.
void Animator::WhenCopied(const Described&) { SetController(std::exchange(m_Controller, nullptr)); }

void Animator::StartRecording(int frameCount) {
    m_RecorderMode = eRecorderMode::RECORD;
    m_RecordedFrameLimit = std::max(frameCount, 0);
    m_RecordingClock = 0;
    m_Recording.clear();
    m_PlaybackTime = 0;
}

// Acts on a recording only, so it cannot end a playback. The kept poses remain for StartPlayback.
void Animator::StopRecording() {
    if (m_RecorderMode == eRecorderMode::RECORD) m_RecorderMode = eRecorderMode::OFFLINE;
}

void Animator::StartPlayback() {
    if (m_Recording.empty()) return;
    m_RecorderMode = eRecorderMode::PLAYBACK;
    // Clamps again, since the time may lie before the first kept step. After five steps of 0.25
    // with a limit of 3, the kept times are 0.75, 1 and 1.25, and a playback time of 0 becomes
    // 0.75.
    SetPlaybackTime(m_PlaybackTime);
}

void Animator::StopPlayback() {
    if (m_RecorderMode == eRecorderMode::PLAYBACK) m_RecorderMode = eRecorderMode::OFFLINE;
}

void Animator::SetPlaybackTime(float seconds) {
    m_PlaybackTime = std::clamp(seconds, GetRecorderStartTime(), GetRecorderStopTime());
}

void Animator::Advance(float seconds) {
    if (!m_Controller) return;
    // The rig is made at the first step that has a controller, with the clips that controller
    // resolves to at that moment.
    if (!m_Rig) {
        m_Rig.emplace(GetObject());
        for (const auto& clip : m_Controller->GetClips())
            m_Rig->Bind(clip);
    }
    if (m_RecorderMode == eRecorderMode::PLAYBACK) {
        // The last step kept at or before the playback time.
        const auto after =
            std::ranges::upper_bound(m_Recording, m_PlaybackTime, {}, [](const auto& frame) { return frame.first; });
        // With steps at 0.75, 1 and 1.25 and a time of 1.1, the search stops at 1.25 and the pose
        // of 1 is shown. The recording is not empty here: StartPlayback refuses an empty one, and
        // clearing it switches the mode to RECORD.
        m_Rig->ShowPose((after == m_Recording.begin() ? after : std::prev(after))->second);
        return;
    }

    // Behaviours and events may change the controller, so this step holds on to the layers and clips that it began
    // with.
    const auto layers = m_Layers;
    // The events are plain pointers into their clip. Holding the clip beside them keeps them valid
    // even if a callback drops the controller.
    std::vector<std::pair<std::shared_ptr<AnimationClip>, std::vector<const ClipEvent*>>> passed;
    passed.reserve(layers.size());
    // All layers move on before any is mixed, and the pose is shown before Update and Raise, so
    // callbacks run after this step's pose is in place.
    for (const auto& layer : layers)
        passed.push_back(layer->Step(seconds));
    for (const auto& layer : layers)
        layer->Mix(*m_Rig);
    m_Rig->Show(ClipRig::eOthers::RESTORE);
    if (m_RecorderMode == eRecorderMode::RECORD) {
        m_RecordingClock += seconds;
        m_Recording.emplace_back(m_RecordingClock, m_Rig->GetShownPose());
        // One step is added at a time, so dropping one is enough to stay within the limit.
        if (m_RecordedFrameLimit > 0 && std::ssize(m_Recording) > m_RecordedFrameLimit) m_Recording.pop_front();
    }
    for (const auto& layer : layers)
        layer->Update();
    for (const auto& [clip, events] : passed)
        m_Rig->Raise(events);
}

// Throws for an index out of range, whereas Request merely logs a warning.
AnimatorLayer& Animator::GetLayer(int layer) const {
    if (layer < 0 || layer >= GetLayerCount()) throw ArgumentOutOfRangeError("layer");
    return *m_Layers[layer];
}

// With ANY_LAYER, the first layer that accepts the request takes it and later layers are not
// asked. If layer 0 refuses and layer 1 accepts, layer 2 never hears of it.
void Animator::Request(AnimatorId state, int layer, float fade, std::optional<float> normalizedTime) {
    for (int index = 0; index < GetLayerCount(); ++index)
        if ((layer == ANY_LAYER || layer == index) && m_Layers[index]->Request(state, fade, normalizedTime)) return;
    Log::Warning("The animator of {} has no such state.", GetObject().GetName());
}

}
