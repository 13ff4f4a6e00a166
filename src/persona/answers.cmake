# The persona's answer engines and coaching tables: models, Qt Core only.
target_sources(pellax_model PRIVATE
  ${CMAKE_CURRENT_LIST_DIR}/PartnerCoaching.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PartnerCoachingTable.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PartnerFollowUp.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PartnerFollowUpQuestion.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PartnerFollowUpScorers.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PelCafe.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PelCoachText.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PelExplain.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PelFollowUp.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PelQuestion.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PelQuestionAI.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PelQuestionModel.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PelRestatement.cpp
  ${CMAKE_CURRENT_LIST_DIR}/PelTransfer.cpp
)
