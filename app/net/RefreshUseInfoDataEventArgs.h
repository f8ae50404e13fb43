#pragma once

// The player's balances may have changed (defined with the result events).
#include "app/net/HTTPMsgEvents.h"
