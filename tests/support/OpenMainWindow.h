#pragma once

#include <QTest>
#include <memory>

#include "FrmMain.h"
#include "ScriptedMessageService.h"

// The main window as the office has it after login (the current operator's
// commands shown), and its closing, which asks the exit question.
inline std::unique_ptr<TFrmMain> openMainWindow(TdmData& dm) {
    auto window = std::make_unique<TFrmMain>(dm);
    window->SetLimits();
    window->show();
    if (!QTest::qWaitForWindowExposed(window.get())) QTest::qFail("main window not shown", __FILE__, __LINE__);
    window->activateWindow();
    return window;
}

inline void closeMainWindow(std::unique_ptr<TFrmMain>& window) {
    if (!window) return;
    ScriptedMessageService::Scope messages;
    messages->answers.enqueue(MessageService::Yes);
    window->close();
    window.reset();
}
