/*
 * Holds a graph that is fixed once built, either from a list of clips or from XML, so that several
 * users can share it. Clips are looked up through the virtual Resolve, which lets a subclass swap
 * them without touching the graph.
 */
#include "engine/animation/AnimatorController.h"

#include "engine/animation/AnimatorGraphReader.h"
#include "engine/reflection/Fields.h"

namespace Engine {

REGISTER_TYPE(AnimatorController, Asset);

// The graph is filled as a local because m_Graph points to a const one. Two clips give three
// states: the idle one at 0, then the clips at 1 and 2.
AnimatorController::AnimatorController(const std::vector<Clip>& clips) {
    AnimatorGraph graph;
    graph.Layers.resize(1);
    for (const Clip& clip : clips)
        graph.AddClip(graph.Layers[0], clip);
    m_Graph = std::make_shared<AnimatorGraph>(std::move(graph));
}

// A clip used by two states is listed twice, and states without a clip, such as the idle one, are
// left out.
std::vector<AnimatorController::Clip> AnimatorController::GetBaseClips() const {
    std::vector<Clip> clips;
    for (const AnimatorGraph::Layer& layer : m_Graph->Layers)
        for (const AnimatorGraph::State& state : layer.States)
            if (state.Clip) clips.push_back(state.Clip);
    return clips;
}

std::vector<AnimatorController::Clip> AnimatorController::GetClips() const {
    std::vector<Clip> clips = GetBaseClips();
    for (Clip& clip : clips)
        clip = Resolve(clip);
    return clips;
}

void AnimatorController::Read(const XmlNode& element, LoadContext& context) {
    m_Graph = std::make_shared<AnimatorGraph>(ReadAnimatorGraph(element, context));
}

}
