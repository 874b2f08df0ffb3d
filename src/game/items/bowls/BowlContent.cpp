/*
 * Registers the base content type, loads its two optional fields and lets go of the transfer
 * anchor when destroyed.
 */
#include "game/items/bowls/BowlContent.h"

namespace Kelto::Baking {

REGISTER_TYPE(BowlContent, SubjectObserver);

void BowlContent::Describe(Fields<BowlContent>& fields) {
    fields.Optional("transferAnchor", &BowlContent::m_TransferAnchor);
    fields.Optional("ratioMultiplier", &BowlContent::m_RatioMultiplier);
}

void BowlContent::WhenDestroyed() {
    SubjectObserver::WhenDestroyed();
    m_TransferAnchor = nullptr;
}

}
