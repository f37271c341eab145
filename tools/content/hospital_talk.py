#!/usr/bin/env python3
"""Writes the hospital's dialogue files, one per language (assets/Talk/<locale>/Talk_Hospital.json), from
one table so the three stay the same story. Run from the repository root."""
import json
import os

ME = ("我", "我", "Me")
NOTE = ("笔记", "筆記", "Notebook")
OLD = ("老人", "老人", "Old man")
NURSE = ("护士", "護士", "Nurse")
DOC = ("医生", "醫生", "Doctor")
SYS = ("", "", "")

# name -> list of (speaker, (zh-CN, zh-HK, en))
T = {
    "StoryStart": [(ME, ("老周说他今晚值班，电话却一直打不通。", "老周說他今晚值班，電話卻一直打不通。",
                         "Zhou said he was on the night shift. He hasn't answered his phone since ten.")),
                   (ME, ("先进去看看吧。", "先進去看看吧。", "I'd better go in and look."))],
    "AutoDoor_Open": [(ME, ("自动门，有人靠近就会打开。", "自動門，有人靠近就會打開。", "An automatic door. It opens for anyone who comes near."))],
    "InvestigateWorkMateBody_0": [(ME, ("……老周？", "……老周？", "...Zhou?")),
                                  (ME, ("他的身体已经凉了。手里紧紧攥着一个本子。", "他的身體已經涼了。手裡緊緊攥著一個本子。",
                                        "He's cold already. He is gripping a notebook."))],
    "InvestigateWorkMateBody_1": [(ME, ("我不想再看第二眼了。", "我不想再看第二眼了。", "I don't want to look at him again."))],
    "InvestigateWorkMateBody_2": [(NOTE, ("“每一层都要看仔细。哪里不对劲，就回头；一切正常，就继续往下走。”",
                                          "「每一層都要看仔細。哪裡不對勁，就回頭；一切正常，就繼續往下走。」",
                                          "\"Look at every floor carefully. If anything is wrong, turn back. If all is as it should be, go on down.\"")),
                                  (NOTE, ("“别让它们听见你。”", "「別讓它們聽見你。」", "\"Don't let them hear you.\""))],
    "SeeSecurityManHead": [(ME, ("那……那是保安的头？！", "那……那是保安的頭？！", "That... that's the guard's head?!")),
                           (ME, ("我得拿上车钥匙马上离开。", "我得拿上車鑰匙馬上離開。", "I need the car key and I need to leave. Now."))],
    "DoorLock": [(ME, ("门被锁死了，我回不去了。", "門被鎖死了，我回不去了。", "It's locked. I can't go back in there."))],
    "Unwork": [(ME, ("这样没有用。", "這樣沒有用。", "That doesn't work."))],
    "CarLock_0": [(ME, ("车锁着。钥匙应该在保安室。", "車鎖著。鑰匙應該在保安室。", "The car is locked. The key must be in the security room."))],
    "CarLock_1": [(ME, ("先坐进车里，再用钥匙。", "先坐進車裡，再用鑰匙。", "Get in first, then use the key."))],
    "CarUnLock_OutSide": [(ME, ("我得先坐进车里。", "我得先坐進車裡。", "I have to get in first."))],
    "CarUnLock_0": [(ME, ("发动了！快走！", "發動了！快走！", "It started! Go, go!"))],
    "FirstWakeUp_0": [(ME, ("……这是哪里？", "……這是哪裡？", "...Where am I?")),
                      (ME, ("头好痛。我记得那具尸体站了起来……", "頭好痛。我記得那具屍體站了起來……", "My head. I remember the body standing up..."))],
    "FirstWakeUp_1": [(ME, ("窗外……这是顶楼。", "窗外……這是頂樓。", "Out of the window... this is the top floor."))],
    "FirstWakeUp_2": [(ME, ("老周的本子还在我身上。", "老周的本子還在我身上。", "I still have Zhou's notebook.")),
                      (NOTE, ("“哪里不对劲，就回头；一切正常，就往下走。”", "「哪裡不對勁，就回頭；一切正常，就往下走。」",
                              "\"If anything is wrong, turn back. If all is as it should be, go on down.\""))],
    "FirstWakeUp_3": [(ME, ("走廊尽头楼梯门旁的按钮，会同时打开两头的卷帘门。一层一层走下去吧。",
                            "走廊盡頭樓梯門旁的按鈕，會同時打開兩頭的捲簾門。一層一層走下去吧。",
                            "The button by the stairwell at the far end opens the shutters at both ends. One floor at a time, then."))],
    "TwiceWakeUp_0": [(ME, ("又回到了顶楼……", "又回到了頂樓……", "The top floor again...")),
                      (ME, ("这次要更小心。", "這次要更小心。", "I have to be more careful this time."))],
    "BackTopRoom": [(ME, ("楼梯把我带回了顶楼。刚才那一层……我判断错了。", "樓梯把我帶回了頂樓。剛才那一層……我判斷錯了。",
                          "The stairs brought me back to the top. I judged that floor wrong."))],
    "StairsDoorLock_UnOpen": [(ME, ("卷帘门关着。走廊尽头楼梯门旁的按钮能打开它。", "捲簾門關著。走廊盡頭樓梯門旁的按鈕能打開它。",
                                    "The shutter is down. The button by the stairwell at the far end opens it."))],
    "ElevatorClose": [(ME, ("电梯门关着。", "電梯門關著。", "The elevator doors are shut."))],
    "ElevatorNotOpen": [(ME, ("门还没完全打开。", "門還沒完全打開。", "The doors aren't fully open yet."))],
    "ElevatorOpen": [(ME, ("电梯已经开了。", "電梯已經開了。", "The elevator is already open."))],
    "PressNotWork": [(ME, ("按了没有反应。", "按了沒有反應。", "Nothing happens."))],
    "ElevatorFloor_PressExitButton_0": [(ME, ("出口的按钮按不动……电梯在等我？", "出口的按鈕按不動……電梯在等我？",
                                              "The exit button won't press... is the elevator waiting for me?"))],
    "ElevatorFalling": [(ME, ("电梯在往下掉——！", "電梯在往下掉——！", "The elevator is falling!"))],
    "MyTalk_0": [(OLD, ("孩子，你走了很远的路吧。", "孩子，你走了很遠的路吧。", "You've come a long way, child.")),
                 (OLD, ("这里很安静。要是你愿意，陪我看一段录像吧。", "這裡很安靜。要是你願意，陪我看一段錄像吧。",
                        "It's quiet here. Watch a tape with me, if you like.")),
                 (OLD, ("看完了，就从那边的门下楼去。", "看完了，就從那邊的門下樓去。", "When it's over, take that door downstairs."))],
    "MyThanks": [(OLD, ("谢谢你……很久没有人陪我了。", "謝謝你……很久沒有人陪我了。", "Thank you... nobody has sat with me in a long time."))],
    "ShowerOldMan_NurseTalk_0": [(NURSE, ("淋浴间里那个老头，半天都不出来。", "淋浴間裡那個老頭，半天都不出來。",
                                          "That old man in the shower won't come out.")),
                                 (NURSE, ("他不出来，谁也别想下楼。", "他不出來，誰也別想下樓。", "Until he does, nobody goes downstairs."))],
    "ShowerOldMan_NurseTalk_1": [(NURSE, ("哼。", "哼。", "Hmph.")),
                                 (NURSE, ("你把他气出来了？别指望我谢你。", "你把他氣出來了？別指望我謝你。",
                                          "You made him come out? Don't expect thanks from me."))],
    "BlindDoctorTalk_0": [(DOC, ("谁在那里？", "誰在那裡？", "Who's there?")),
                          (DOC, ("我看不见，但我听得见。别动……别出声……", "我看不見，但我聽得見。別動……別出聲……",
                                 "I can't see you. But I can hear you. Don't move... don't make a sound..."))],
    "BlindDoctorTalk_1": [(DOC, ("又是你。", "又是你。", "You again.")),
                          (DOC, ("这一次，我带着手术刀。", "這一次，我帶著手術刀。", "This time I brought my scalpel."))],
    "Item_CarKey": [(SYS, ("车钥匙：保安室里的车钥匙，挂着褪色的钥匙扣。", "車鑰匙：保安室裡的車鑰匙，掛著褪色的鑰匙扣。",
                           "Car key: the security room's car key on a faded fob."))],
    "Item_NoteBook": [(SYS, ("老周的笔记本：有异常就回头，没异常就往下走。", "老周的筆記本：有異常就回頭，沒異常就往下走。",
                             "Zhou's notebook: if something is wrong, turn back; if not, go on down."))],
    "Item_Buzzer": [(SYS, ("蜂鸣器：按下会发出刺耳的声波。", "蜂鳴器：按下會發出刺耳的聲波。", "Buzzer: press it for a piercing wave of sound."))],
}


def main():
    for i, locale in enumerate(("zh-CN", "zh-HK", "en")):
        groups = []
        for name, lines in T.items():
            groups.append({"name": name, "sentenceDatas": [{"isBranch": False, "name": who[i], "sentence": text[i]} for who, text in lines]})
        os.makedirs('assets/Talk/%s' % locale, exist_ok=True)
        with open('assets/Talk/%s/Talk_Hospital.json' % locale, 'w') as f:
            json.dump({"sentenceGroupDatas": groups}, f, ensure_ascii=False, indent=1)
            f.write('\n')


main()
