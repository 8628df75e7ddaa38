#pragma once

#include <QtPlugin>

#include <optional>
#include <string>

#include "plan/Plan.h"

namespace quorvel {

inline constexpr const char* kWorkbookModuleName = "quorvel-workbook";

// The workbook module's interface: writes the workbook of `top`'s subtree at `path` as
// WritePlanWorkbook does, returning the reason when it could not.
class IWorkbookModule {
public:
    virtual ~IWorkbookModule() = default;
    virtual std::optional<std::string> writeWorkbook(const Plan& plan, BlockId top,
                                                     const char* path) = 0;
};

} // namespace quorvel

// The number after the slash changes whenever the interface does.
#define QUORVEL_WORKBOOK_MODULE_IID "org.quorvel.Workbook/1"
Q_DECLARE_INTERFACE(quorvel::IWorkbookModule, QUORVEL_WORKBOOK_MODULE_IID)
