#include "TextLog.hpp"

namespace verandel {

Q_LOGGING_CATEGORY(textLog, "verandel.text")

} // namespace verandel
