/*
 * Fetches the data-node manager at Awake, for the header's forwarding calls to use.
 */
#include "app/shell/DataNodeComponent.h"

namespace Pellimorne::AppComponent {

void DataNodeComponent::Awake() {
    FrameworkComponent::Awake();
    m_DataNodeManager = FetchModule<Framework::DataNode::IDataNodeManager>(kMissing);
}

}  // namespace Pellimorne::AppComponent
