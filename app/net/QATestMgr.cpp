/*
 * Opening and closing QA mode each store the flag through one shared helper, then show a toast.
 */
#include "app/net/QATestMgr.h"

#include "app/shell/AppBoot.h"
#include "app/shell/DataRecordComponent.h"
#include "framework/ui/FloatMessage.h"

namespace Pellimorne::App {

namespace {
void SetSwitch(bool on) {
    // Without a data record nothing is stored, and the toast still follows.
    if (auto* records = AppComponent::AppBoot::DataRecord()) records->SetBool("QA_SWITCH", on);
}
}  // namespace

void QATestMgr::OpenQAMode() {
    SetSwitch(true);
    Framework::UI::FloatMessage::Show("QA模式已打开，部分功能重启生效", 2);
}

void QATestMgr::CloseQAMode() {
    SetSwitch(false);
    Framework::UI::FloatMessage::Show("QA模式已关闭", 2);
}

void QATestMgr::ShowQAMessage(const std::string& content) {
    Framework::UI::AnotherFloatMessage::Show("QA:" + content, 2);
}

}  // namespace Pellimorne::App
