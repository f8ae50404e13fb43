# Writes the start-tip window's template: a dimmed screen and a panel with continue and restart.
#   python3 tools/uitemplates/start_tip_window.py content/Assets/Res/AssetBundle/FolderBundle/UI/StartTipWindow/StartTipWindow.prefab
import os, sys; sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from window_template import *
PC = "Assets/Res/AssetBundle/FolderBundle/UI/PopupCommon/"
def local(x, y, w, h):
    return rt(x, y, w, h, (0.5, 0.5), (0.5, 0.5))
panel = node("Go_Panel", [local(0, 60, 900, 760), {"type": "Engine.UIView", "showDuration": 0.25,
              "hideDuration": 0.2, "startScale": [0.85, 0.85, 1]}], [
    node("Img_Shadow", [local(0, -12, 960, 820), img(PC + "SoftShadow.png", color="#1A0A4080", kind=1)]),
    node("Img_Bg", [stretch(), img(PC + "RoundRect.png", color="#FFFFFF", kind=1)]),
    node("Img_Head", [local(0, 330, 900, 100), img(PC + "RoundRect.png", color="#7B5CFF", kind=1)]),
    node("Txt_Jixuyouxi", [local(0, 330, 800, 80), txt("欢迎回来", 56)]),
    node("Img_Blocks", [local(0, 160, 220, 220), img("Assets/Res/AssetBundle/FolderBundle/UI/MainWindow/Star.png")]),
    node("Txt_Tip", [local(0, 10, 820, 100), txt("上次您达到第<size=70><color=#FC3A80>1</color></size>关", 52, "#4A2A8A")]),
    node("Txt_Tip2", [local(0, -80, 820, 60), txt("继续挑战这一关，还是从第1关重新开始？", 34, "#8A78C0", bold=False)]),
    node("Btn_Continue", [local(0, -200, 600, 130), img(MW + "ButtonGreen.png", kind=1, raycast=True), btn()],
         [node("Txt_Continue", [stretch(), txt("继续游戏", 52)])]),
    node("Btn_ReStart", [local(0, -320, 420, 100), img(MW + "ButtonOrange.png", kind=1, raycast=True), btn()],
         [node("Txt_ReStart", [stretch(), txt("重新开始", 40)])]),
    node("Btn_SoundOff", [local(380, 330, 80, 80), img(color="#FFFFFF00", raycast=True), btn()], active=False),
    node("Btn_SoundOn", [local(380, 330, 80, 80), img(color="#FFFFFF00", raycast=True), btn()], active=False),
])
window = {"name": "StartTipWindow", "components": [stretch(), {"type": "Engine.CanvasGroup"}],
          "children": [node("Img_Dim", [stretch(), img(color="#1A1230A6", raycast=True)]), panel]}
p = paths(window)
window["components"].append({"type": "Pellimorne.App.StartTipWindow", "m_UIType": 4, "cameraKey": "",
    "m_PosZ": 0, "m_objectList": [p[n] for n in ["Btn_Continue", "Btn_ReStart", "Btn_SoundOff",
    "Btn_SoundOn", "Go_Panel", "Txt_Jixuyouxi", "Txt_Tip", "Txt_Tip2"]]})
save(window, sys.argv[1])
