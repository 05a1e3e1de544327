#pragma once

#include "app/HelpTopic.h"

// The summary window's help topic.
HelpTopic riepilogoHelpTopic();
