/*
 * Registers timeline clips and describes their two fields, of which only the duration is required.
 */
#include "engine/animation/TimelineClip.h"

namespace Engine {

REGISTER_TYPE(TimelineClip, Component);

void TimelineClip::Describe(Fields<TimelineClip>& fields) {
    fields.Optional("start", &TimelineClip::m_Start);
    fields.Required("duration", &TimelineClip::m_Duration);
}

}
