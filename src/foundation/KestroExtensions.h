#pragma once
// Tasks that a feature starts and does not await: only a fault is worth hearing about, and it is logged
// on the game's channel at Error. Success and cancellation log nothing.
//
//   KestroExtensions::CatchAndLogTaskException(ctx.logging, ShowPopupAsync());
#include <string>
#include <string_view>

#include "engine/Task.h"
#include "foundation/Logging.h"

namespace kestro {

struct KestroExtensions {
    template <class T>
    static void CatchAndLogTaskException(LogUtils& logging, engine::Task<T> task) {
        engine::FireAndForget(std::move(task), [&logging](std::string_view what) {
            logging.Kestro().Exception(ExceptionInfo{"Exception", std::string(what), ""}, LogSeverity::Error);
        });
    }
};

}  // namespace kestro
