#pragma once

#include "engine/reflection/TypeInfo.h"
#include "framework/flow/FlowParameters.h"

namespace Kelto::UI {

/// Base of the objects that the device's plug-ins send messages to, by the object's name.
class NativeListener : public Component {
public:
    static void Describe(Fields<NativeListener>& fields);

    /// A new object named after the registered type `T`, carrying a `T`.
    template <class T>
    static Ref<T> RegisterListener() {
        const TypeInfo* type = TypeInfo::Find(typeid(T));
        if (!type) throw InvalidOperationError("A listener needs a registered type.");
        return SceneObject::Create(type->GetName())->AddComponent<T>();
    }
    /// A one-button prompt of localized texts, which closes when confirmed.
    void BuildDialogBox(const std::string& confirmationButtonText, const std::string& message);
    static void TriggerFlowAction(const std::string& action, const Flow::FlowParameters& parameters = {});
};

}
