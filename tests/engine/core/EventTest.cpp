/*
 * Exercises weak references and events, which both have to cope with objects dying while something
 * still points at them. A listener records what it hears, so the order and number of calls can be
 * read from its list afterwards.
 */
#include "engine/core/Event.h"

#include "engine/core/Errors.h"

#include <gmock/gmock.h>

#include <memory>

namespace Engine {
namespace {

using testing::ElementsAre;

struct IListener {
    virtual ~IListener() = default;
    virtual void Hear(int value) = 0;
};

struct Listener : Tracked, IListener {
    void Hear(int value) override { Heard.push_back(value); }
    void HearTwice(int value) { Heard.insert(Heard.end(), 2, value); }

    std::vector<int> Heard;
};

TEST(Ref, GoesEmptyButKeepsItsIdentityWhenItsSlotIsReused) {
    auto first = std::make_unique<Listener>();
    const Ref<Listener> ref = first.get();
    // IListener knows nothing of Tracked, so the interface reference has to take over the tracking
    // from the one it is made of.
    const Ref<IListener> asInterface = ref;
    EXPECT_EQ(asInterface.As<Listener>().Get(), first.get());

    first.reset();
    // This object may take over what the destroyed one left free, yet the old reference must not
    // come to mean it.
    Listener second;

    EXPECT_FALSE(ref);
    EXPECT_TRUE(asInterface == nullptr);
    EXPECT_TRUE(ref == asInterface);
    EXPECT_FALSE(ref == &second);
    EXPECT_THROW(asInterface->Hear(1), MissingObjectError);
}

TEST(Event, RemovesOneOccurrenceByOwnerAndMethod) {
    Listener a, b;
    Event<int> event;
    event.Add(&a, &Listener::Hear);
    event.Add(&a, &Listener::Hear);
    event.Add(&a, &Listener::HearTwice);
    event.AddOnce(&b, &Listener::Hear);
    event.AddOnce(&b, &Listener::Hear);

    // One of the two Hear entries goes. The other gives one 7 and HearTwice gives two, hence three
    // in all.
    event.Remove(&a, &Listener::Hear);
    event(7);

    EXPECT_THAT(a.Heard, ElementsAre(7, 7, 7));
    EXPECT_THAT(b.Heard, ElementsAre(7));
}

TEST(Event, WalksASnapshotAndSkipsOwnersThatDieOnTheWay) {
    Listener kept, late;
    auto doomed = std::make_unique<Listener>();
    Event<int> event;
    // The first handler changes the event while it is being called. The running call still reaches
    // kept, although Clear removed it, but leaves out the destroyed owner and the newly added
    // late, which hears the second call.
    event.Add(Unowned([&](int) {
        event.Clear();
        event.Add(&late, &Listener::Hear);
        doomed.reset();
    }));
    event.Add(doomed.get(), [](int) { ADD_FAILURE() << "called for a dead owner"; });
    event.Add(&kept, &Listener::Hear);

    event(1);
    event(2);

    EXPECT_THAT(kept.Heard, ElementsAre(1));
    EXPECT_THAT(late.Heard, ElementsAre(2));
}

}
}
