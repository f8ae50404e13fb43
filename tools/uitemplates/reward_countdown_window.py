# Writes the idle ad's count-down window: a dimmed screen that cancels on any tap, and a card with a
# little television, a glowing dial with the seconds left and a line that says what comes next.
#   python3 tools/uitemplates/reward_countdown_window.py content/Assets/Res/AssetBundle/FolderBundle/UI/RewardCountDownWindow/RewardCountDownWindow.prefab
import os, sys; sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from window_template import *
RC = "Assets/Res/AssetBundle/FolderBundle/UI/RewardCountDownWindow/"
def local(x, y, w, h):
    return rt(x, y, w, h, (0.5, 0.5), (0.5, 0.5))
card = node("Go_Card", [local(0, 40, 780, 840)], [
    node("Img_Card", [stretch(), img(RC + "Card.png")]),
    node("Txt_Title", [local(0, 300, 700, 90), txt("精彩视频马上开始", 56)]),
    node("Go_Interstitial", [local(0, 110, 200, 170), img(RC + "Television.png")]),
    node("Img_Dial", [local(0, -120, 300, 300), img(RC + "Dial.png")]),
    node("Txt_countDownSecond", [local(0, -120, 200, 200), txt("3", 150, "#FF5A3D")]),
    node("Txt_Tip", [local(0, -298, 700, 60), txt("秒后自动播放视频", 40, "#5B45B0")]),
    node("Txt_Cancel", [local(0, -350, 700, 50), txt("轻触任意处取消", 30, "#A597D6", bold=False)]),
])
window = {"name": "RewardCountDownWindow", "components": [stretch(), {"type": "Engine.CanvasGroup"},
          {"type": "Engine.UIView", "showDuration": 0.22, "hideDuration": 0.18,
           "startScale": [0.85, 0.85, 1], "fade": True}],
          "children": [node("Btn_bg", [stretch(), img(color="#140A33B8", raycast=True),
                                       {"type": "Engine.Button", "transition": 0}]), card]}
p = paths(window)
window["components"].append({"type": "Pellimorne.App.RewardCountDownWindow", "m_UIType": 4,
    "cameraKey": "", "m_PosZ": 0,
    "m_objectList": [p[n] for n in ["Btn_bg", "Go_Interstitial", "Txt_countDownSecond"]]})
save(window, sys.argv[1])
