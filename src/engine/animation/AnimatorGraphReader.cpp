/*
 * Turns XML elements into an AnimatorGraph. Each layer element is first read into a LayerElement,
 * which keeps its nested elements as raw nodes, and ReadGraphLayer then builds from it in a fixed
 * order: parameters, clips, start state, state details, transitions, nested layers. The order
 * matters because names are looked up among what the earlier steps have made. Parameters belong to
 * the whole graph, while state names count within one layer.
 */
#include "engine/animation/AnimatorGraphReader.h"

#include "engine/animation/ClipList.h"
#include "engine/core/Strings.h"
#include "engine/reflection/Fields.h"

namespace Engine {

namespace {

struct ParameterElement : AnimatorGraph::Parameter {
    static void Describe(Fields<ParameterElement>& fields) {
        fields.Required("name", &ParameterElement::Name);
        fields.Optional("type", &ParameterElement::Type);
        fields.Optional("value", &ParameterElement::Value);
    }
};

// The clip is not a field here; ReadGraphLayer carries it over from the state that the clip
// created.
struct StateElement : AnimatorGraph::State {
    static void Describe(Fields<StateElement>& fields) {
        fields.Required("name", &StateElement::Name);
        fields.Optional("group", &StateElement::Group);
        fields.Optional("speed", &StateElement::Speed);
        fields.Optional("behaviours", &StateElement::Behaviours);
    }
};

// Holds states by name, since their indices are known only once the layer's clips are in. An empty
// From means any state.
struct TransitionElement {
    static void Describe(Fields<TransitionElement>& fields) {
        fields.Optional("from", &TransitionElement::From);
        fields.Required("to", &TransitionElement::To);
        fields.Optional("when", &TransitionElement::When);
        fields.Optional("after", &TransitionElement::After);
        fields.Optional("fade", &TransitionElement::Fade);
    }

    std::string From, To;
    std::vector<std::string> When;
    float After = 0, Fade = 0;
};

/// Elements of one name may repeat: each is added to the list.
struct RepeatedElements : std::vector<XmlNode> {
    // The node is copied, not interpreted, so it can be read later, when the states and parameters
    // it names exist.
    void Read(const XmlNode& node, LoadContext&) { push_back(node); }
};

/// The controller's own element is its first layer.
struct LayerElement {
    static void Describe(Fields<LayerElement>& fields) {
        fields.Optional("name", &LayerElement::Name);
        fields.Optional("weight", &LayerElement::Weight);
        fields.Optional("start", &LayerElement::Start);
        fields.Optional("spareSlots", &LayerElement::SpareSlots);
        fields.Optional("clips", &LayerElement::Clips);
        fields.Optional("Clip", &LayerElement::Clips);
        fields.Optional("Parameter", &LayerElement::Parameters);
        fields.Optional("State", &LayerElement::States);
        fields.Optional("Transition", &LayerElement::Transitions);
        fields.Optional("Layer", &LayerElement::Layers);
    }

    std::string Name = AnimatorGraph::Layer().Name;
    float Weight = 1;
    // Each new layer already has this state at index 0, so the default is found even in a layer
    // without clips.
    std::string Start = AnimatorGraph::IDLE;
    int SpareSlots = 0;
    ClipList Clips;
    RepeatedElements Parameters, States, Transitions, Layers;
};

template <class Record>
Record ReadRecord(const XmlNode& node, LoadContext& context) {
    Record record;
    ReadField(record, node, context);
    return record;
}

// Gives the index of the first state with that name. A name that is not there is reported at the
// given node.
int FindGraphState(const AnimatorGraph::Layer& layer, const std::string& name, const XmlNode& node) {
    const auto found = std::ranges::find(layer.States, name, &AnimatorGraph::State::Name);
    if (found == layer.States.end()) node.Fail(fmt::format("There is no clip \"{}\" in this layer", name));
    return static_cast<int>(found - layer.States.begin());
}

/// "Name" alone means "is set"; otherwise "Name is 2", with "is", "isNot", "above" or "below".
AnimatorGraph::Condition ReadCondition(const AnimatorGraph& graph, const std::string& text, const XmlNode& node) {
    const std::vector<std::string> words = Strings::SplitList(text, ' ');
    // Knows the parameters read so far: those of this layer and of layers before it, including the
    // triggers derived from clips. Parameters of a nested layer come later and cannot be named
    // here.
    if (words.empty() ||
        std::ranges::find(graph.Parameters, words[0], &AnimatorGraph::Parameter::Name) == graph.Parameters.end())
        node.Fail(fmt::format("\"{}\" names no parameter", text));
    // The defaults of Condition supply the rest: differs from 0. That suits triggers and bools
    // alike.
    if (words.size() == 1) return {AnimatorId(words[0]).Hash};

    static const std::map<std::string, char> TESTS = {{"is", '='}, {"isNot", '!'}, {"above", '>'}, {"below", '<'}};
    const std::optional<float> value = Strings::ParseFloat(words.back());
    // "Pace above 1.5" gives '>' with 1.5. "Pace above" fails for having two words, and "Pace over
    // 1.5" for its unknown test.
    if (words.size() != 3 || !TESTS.contains(words[1]) || !value)
        node.Fail(fmt::format("\"{}\" is no condition", text));
    return {AnimatorId(words[0]).Hash, TESTS.at(words[1]), *value};
}

// Adds this element's layer to the graph and then, by recursion, those nested in it.
void ReadGraphLayer(AnimatorGraph& graph, const XmlNode& node, LoadContext& context) {
    const auto element = ReadRecord<LayerElement>(node, context);
    AnimatorGraph::Layer layer{.Name = element.Name, .Weight = element.Weight};
    for (const XmlNode& parameter : element.Parameters)
        graph.Parameters.push_back(ReadRecord<ParameterElement>(parameter, context));
    for (const auto& clip : element.Clips.Clips)
        graph.AddClip(layer, clip);
    // Two spare slots add Custom000 and Custom001, each with a clip of length 0, a state and a
    // trigger. After three listed clips they are states 4 and 5.
    for (int slot = 0; slot < element.SpareSlots; ++slot)
        graph.AddClip(layer, std::make_shared<AnimationClip>(fmt::format("Custom{:03}", slot), 0.0f));
    // Must follow the clips and slots, as the start may name any of them.
    layer.Start = FindGraphState(layer, element.Start, node);

    for (const XmlNode& stateNode : element.States) {
        auto state = ReadRecord<StateElement>(stateNode, context);
        // A State element refines a state that is already there and adds none, so a name without a
        // clip or slot fails.
        AnimatorGraph::State& derived = layer.States[FindGraphState(layer, state.Name, stateNode)];
        // The whole record is replaced below, so the clip has to be copied first or the state
        // would lose it. The index stays the same, which keeps the derived transitions valid.
        state.Clip = derived.Clip;
        derived = state;
    }
    // Counts the written transitions from any state, so that they keep their own order at the
    // front. With derived D1 and D2, writing A (any), S (from a state) and B (any) gives A, B, D1,
    // D2, S.
    int fromAny = 0;
    for (const XmlNode& transitionNode : element.Transitions) {
        const auto written = ReadRecord<TransitionElement>(transitionNode, context);
        AnimatorGraph::Transition transition{.After = written.After, .Fade = written.Fade};
        if (!written.From.empty()) transition.From = FindGraphState(layer, written.From, transitionNode);
        transition.To = FindGraphState(layer, written.To, transitionNode);
        for (const std::string& condition : written.When)
            transition.Conditions.push_back(ReadCondition(graph, condition, transitionNode));
        // The first that is due wins. Those from any state go ahead of the derived ones, so a trigger can get a fade.
        layer.Transitions.insert(written.From.empty() ? layer.Transitions.begin() + fromAny++ : layer.Transitions.end(),
                                 transition);
    }

    // A layer goes in before its nested ones. If the root holds B and D, and B holds C, the layers
    // are root, B, C, D, and these positions are the layer indices that an Animator uses.
    graph.Layers.push_back(std::move(layer));
    for (const XmlNode& further : element.Layers)
        ReadGraphLayer(graph, further, context);
}

}

// The graph starts with the speed parameter and no layers; the root element supplies layer 0.
AnimatorGraph ReadAnimatorGraph(const XmlNode& element, LoadContext& context) {
    AnimatorGraph graph;
    ReadGraphLayer(graph, element, context);
    return graph;
}

}
