#pragma once

#include "app/HelpTopic.h"

// The year menu's help topic: the register's six paragraphs and one on the statistics.
HelpTopic menuRegistroHelpTopic();
