#include "client/classic/mode/lesson_step_audit.h"

namespace vastrel::client::classic {

LessonAudit auditLessonStep(LessonAuditInput const&) { return LessonAudit{}; }

}  // namespace vastrel::client::classic
