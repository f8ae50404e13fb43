#pragma once

// The savings-box answer has arrived or failed (defined with the result events).
#include "app/net/HTTPMsgEvents.h"
