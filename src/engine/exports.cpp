#include "qavlexo/engine.h"
