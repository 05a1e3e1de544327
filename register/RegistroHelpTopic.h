#pragma once

#include "app/HelpTopic.h"

// The help topic of the register application: shown by the register window, repeated word for word by
// the year menu (which adds a paragraph of its own) and gathered into the printable guide.
HelpTopic registroHelpTopic();
