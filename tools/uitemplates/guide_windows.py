# Writes the tutorial's two window templates: the spotlight window (a dark mask with a shrinking
# hole over its target node) and the guide window (tip box, pointing hands, skip buttons).
#   python3 tools/uitemplates/guide_windows.py content
import os, sys; sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from window_template import *
UI = "Assets/Res/AssetBundle/FolderBundle/UI/"
GW = UI + "GuideWindow/"
GM = UI + "Guide3DMaskWindow/"
def centre(x, y, w, h, pivot=(0.5, 0.5)):
    return rt(x, y, w, h, (0.5, 0.5), (0.5, 0.5), pivot)

# The spotlight window. Its mask image draws nothing itself: the dark bands and the ring around
# the hole are laid out from the hole's centre and radius.
mask_window = {"name": "Guide3DMaskWindow", "components": [stretch()], "children": [
    node("Img_bg", [stretch(), {"type": "Pellimorne.Framework.UI.GuideMaskImage", "raycastTarget": True,
                                "maskColor": "#0E0824B8", "holeSprite": GM + "SpotlightRing.png"},
                    {"type": "Pellimorne.Framework.UI.GuidanceEventPenetrate"},
                    {"type": "Pellimorne.Framework.UI.CircleGuidanceController"}], active=False),
    node("Btn_test", [centre(0, 0, 150, 150)], [
        node("Img_Glow", [centre(0, 0, 176, 176), img(GM + "TargetGlow.png", color="#FFE45CE6")],
             active=False)]),
]}
mask_window["components"].append({"type": "Pellimorne.Framework.UI.Guide3DMaskWindow", "m_UIType": 3,
    "cameraKey": "", "m_PosZ": 0, "m_objectList": ["Btn_test", "Img_bg"]})

def hand(name, picture, pivot):
    return node(name, [centre(0, 0, 240, 280, pivot)],
                [node("Img_Hand", [stretch(), img(GW + picture)])], active=False)

guide_window = {"name": "GuideWindow", "components": [stretch()], "children": [
    node("mask", [stretch(), img(color="#140A30B3", raycast=True), {"type": "Engine.Button", "transition": 0}],
         active=False),
    node("Tips", [centre(0, 280, 960, 190)], [
        node("Img_TipBg", [stretch(), img(GW + "TipPanel.png", kind=1)]),
        node("Img_TipStar", [centre(-400, 0, 96, 96), img(UI + "MainWindow/Star.png")]),
        node("Text_tip", [centre(48, 0, 800, 170), txt("", 44, "#4A2A8A")]),
    ], active=False),
    node("MidTips", [centre(0, 0, 900, 200)], [
        node("Text_midTip", [stretch(), txt("", 56)]),
    ], active=False),
    node("Go_Continue", [centre(0, -640, 900, 80)], [
        node("Text_continue", [stretch(), txt("", 42, "#FFFFFF")]),
    ], active=False),
    hand("Hand2LeftTop", "HandTopLeft.png", (34 / 240, 1 - 30 / 280)),
    # This one is placed by offsets from its target, which count from its centre.
    hand("Hand2RTop", "HandTopRight.png", (0.5, 0.5)),
    node("Btn_Skip", [rt(-130, -290, 190, 76, (1, 1), (1, 1)),
                      img(GW + "SkipPlate.png", kind=1, raycast=True), btn()],
         [node("Txt_Skip", [stretch(), txt("跳过引导", 34)])]),
    node("Btn_Skip2", [rt(0, 150, 300, 80, (0.5, 0), (0.5, 0)),
                       img(GW + "SkipPlate.png", kind=1, raycast=True), btn()],
         [node("Txt_Skip2", [stretch(), txt("跳过引导", 36)])], active=False),
]}
p = paths(guide_window)
guide_window["components"].append({"type": "Pellimorne.App.GuideWindow", "m_UIType": 3, "cameraKey": "",
    "m_PosZ": 0, "_skipBtn": p["Btn_Skip"], "_skipBtn2": p["Btn_Skip2"],
    "m_objectList": [p[n] for n in ["mask", "Tips", "Text_tip", "MidTips", "Text_midTip", "Go_Continue",
                                    "Text_continue", "Hand2LeftTop", "Hand2RTop", "Btn_Skip", "Btn_Skip2"]]})

# The framework's tests open the guide window base itself, from its own path under the same name.
import copy
test_window = copy.deepcopy(guide_window)
test_window["components"][-1]["type"] = "Pellimorne.Framework.UI.GuideWindowBase"
for key in ("_skipBtn", "_skipBtn2"):
    del test_window["components"][-1][key]

out = sys.argv[1] if len(sys.argv) > 1 else "content"
for name, tree in (("Guide3DMaskWindow", mask_window), ("GuideWindow", guide_window),
                   ("GuideTestWindow", test_window)):
    folder = os.path.join(out, UI, name)
    os.makedirs(folder, exist_ok=True)
    save(tree, os.path.join(folder, name + ".prefab"))
