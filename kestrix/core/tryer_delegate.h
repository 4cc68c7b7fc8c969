#pragma once
// TryerDelegate: a chain of callbacks without arguments that answer whether something may happen
// (true lets it go ahead). It is the approver chain of Activity and the tryer of Attempt; each
// asks it in its own way (see activity.h and attempt.h).
#include "kestrix/core/callback_chain.h"

using TryerDelegate = CallbackChain<bool()>;
